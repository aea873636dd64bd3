// A host to start from: it loads the module, draws a page, and exports it both ways.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "examples/sample_page.h"
#include "host/qelt/qelt.h"
#include "host/quor/quor.h"
#include "host/session/session.h"

namespace {

template <class Interface>
void ListInterface() {
  host::Fetch<Interface>();  // Throws unless every procedure is there.
  std::cout << "  " << host::Names<Interface>::kInterface << ": " << std::size(host::Names<Interface>::kProcs) << '\n';
}

void ListInterfaces() {
#define LIST_INTERFACE(name, list) ListInterface<name>();
  VANTLE_MAIN_INTERFACES(LIST_INTERFACE)
  VANTLE_ERROR_INTERFACES(LIST_INTERFACE)
#undef LIST_INTERFACE
}

void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  if (bytes.empty() || !file.flush()) throw std::runtime_error("cannot write " + path.string());
}

/// The module takes file names in UTF-8, on every system.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return {name.begin(), name.end()};
}

void WriteSample(const std::filesystem::path& folder) {
  const host::Movie movie(sample::kWidth, sample::kHeight, 10);
  {
    // The port defines what it draws in the frame that it draws on.
    const host::Canvas canvas = movie.OpenPort(movie.NewFrame());
    sample::DrawPage(canvas);
    if (const std::string error = canvas.TakeError(); !error.empty()) throw std::runtime_error(error);
  }  // Releasing the port places what it still has pending.

  std::filesystem::create_directories(folder);
  Save(folder / "sample.swf", movie.ToSwf(true));
  std::cout << "Wrote the movie   " << (folder / "sample.swf").string() << '\n';
  if (!movie.ToPackage(Utf8(folder / "sample.zip"))) throw std::runtime_error("cannot write the package");
  std::cout << "Wrote the package " << (folder / "sample.zip").string() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sample MODULE FOLDER\n";
    return 2;
  }
  try {
    const host::Module module(argv[1]);
    const host::Session session(module.entry_points());
    host::quor::Install();
    host::qelt::Install();
    std::cout << "Vantle " << (module.entry_points().GetVersion() >> 16) << " has registered these procedures:\n";
    ListInterfaces();
    WriteSample(argv[2]);
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    for (const std::string& report : host::TakeReports()) std::cerr << "The module reported: " << report << '\n';
    return 1;
  }
}
