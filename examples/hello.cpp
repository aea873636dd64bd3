// The least that a host does to get a movie.

#include <fstream>
#include <iostream>

#include "host/quor/quor.h"
#include "host/session/movie.h"
#include "host/session/session.h"

// hello MODULE MOVIE.swf
int main(int argc, char** argv) try {
  if (argc != 3) return 2;
  // Locals are destroyed in reverse order, so the session ends before the module object that
  // supplied its entry points.
  const host::Module module(argv[1]);
  const host::Session session(module.entry_points());
  host::quor::Install();

  const host::Movie movie(200, 100);
  const host::Canvas canvas = movie.OpenPort(movie.NewFrame());
  canvas.SetPaint(host::quor::Rgb(1, 0.5, 0));
  canvas.Rect(20, 20, 180, 80);
  canvas.Fill();
  // The canvas is still open when the movie is exported, so its pending drawing has to be placed
  // explicitly first.
  canvas.timeline.FlushGraphics();

  const std::vector<uint8_t> swf = movie.ToSwf();
  std::ofstream file(argv[2], std::ios::binary);
  file.write(reinterpret_cast<const char*>(swf.data()), std::ssize(swf));
  // Flushing here lets a late write error reach the exit code.
  return !swf.empty() && file.flush() ? 0 : 1;
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
