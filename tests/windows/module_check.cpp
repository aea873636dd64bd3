// Drives the built module with the part of the reference host that runs everywhere. It leaves movies and a package in
// the current folder, so that those of two systems can be compared.

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/ligo/accounting.h"
#include "host/ligo/atom.h"
#include "host/ligo/memory.h"
#include "host/session/movie.h"
#include "host/session/session.h"
#include "tests/windows/check.h"

namespace {

using namespace host;
using Bytes = std::vector<uint8_t>;
using Reports = std::vector<std::string>;

/// Loads and starts the module for one check, which must leave no report unread and nothing of the host's alive.
void WithModule(const char* path, void (*check)()) {
  const Module module(path);
  REQUIRE(module.entry_points().GetVersion() == 0x10000);
  {
    const Session session(module.entry_points());
    check();
    REQUIRE(TakeReports().empty());
  }
  for (const Resource resource : {Resource::Block, Resource::SharedBuffer, Resource::AtomReference,
                                  Resource::ErrorReference, Resource::Container}) {
    REQUIRE(Alive(resource) == 0);
  }
}

/// Every byte value, line ends and Ctrl-Z among them.
Buffer Samples() {
  Bytes bytes(20000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i + i * i / 999);
  return NewBuffer(bytes);
}

/// One character of each kind that needs no port, moved through matrices that exercise the C runtime's arithmetic.
Movie NewMovie() {
  const Movie movie(550, 400, 10);
  movie.SetFrameRate(29.97F);
  movie.SetBackgroundColor(0.1F, 0.5F, 0.9F);
  const Frame first = movie.NewFrame();

  const MovieClip clip = first.NewMovieClip();
  clip.BeginDefinition();
  clip.NewFrame();
  clip.EndDefinition();
  movie.AddExportAsset(NewAtom("Größe"), clip.GetID());

  const Button button = first.NewButton();
  button.BeginDefinition();
  button.SetUpMovie(clip);
  button.SetHitArea(movie, -10, -20, 3000, 4000);
  button.EndDefinition();

  const VideoStream video = movie.NewVideoStream();
  video.BeginDefinition();
  video.SetDimensions(320, 240);
  video.EndDefinition();

  const EventSound sound = movie.NewEventSound();
  sound.BeginDefinition();
  sound.SetSoundData(Samples());
  sound.SetSampleCount(20000);
  sound.EndDefinition();
  first.StartSound(sound.NewSoundObject());

  for (uint32_t kernel = kVantleKernelColor; kernel <= kVantleKernelSoftLight; ++kernel) {
    const Buffer bytecode = Buffer::Adopt(Fetch<VantleAnimationInterface>().GetLumbra(kernel));
    first.AddBinaryData(bytecode, NewAtom("Kernel" + std::to_string(kernel)));
  }

  const DisplayObject objects[] = {clip.NewObject(), button.NewObject(), video.NewObject()};
  uint32_t depth = 0;
  for (const DisplayObject& object : objects) {
    object.SetDepth(++depth);
    object.SetName(NewAtom("object" + std::to_string(depth)));
    first.Show(object);
  }
  first.PlayMovie(NewAtom("object3"), NewAtom("film.flv"));

  for (int step = 0; step < 40; ++step) {
    const Frame frame = movie.NewFrame();
    for (const DisplayObject& object : objects) {
      object.Rotate(0.37F);
      object.Scale(1.03F, 0.98F);
      object.Translate(3.325F, -1.475F);
      frame.Update(object);
    }
  }
  return movie;
}

void Save(const char* name, const Bytes& bytes) {
  std::ofstream file(name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  REQUIRE(file.flush());
}

void CheckProcedures() {
  size_t count = 0;
#define COUNT_PROCEDURES(name, list) count += std::bit_cast<ProcArray<name>>(Fetch<name>()).size();
  VANTLE_MAIN_INTERFACES(COUNT_PROCEDURES)
  VANTLE_ERROR_INTERFACES(COUNT_PROCEDURES)
#undef COUNT_PROCEDURES
  REQUIRE(count == 183);
}

void CheckExports() {
  const Movie movie = NewMovie();
  const Bytes plain = movie.ToSwf();
  const Bytes compressed = movie.ToSwf(true);
  REQUIRE(plain.size() > 20000 && plain[0] == 'F');
  REQUIRE(!compressed.empty() && compressed.size() < plain.size() && compressed[0] == 'C');
  Save("plain.swf", plain);
  Save("compressed.swf", compressed);

  // No code page holds all of these letters, and the last needs two UTF-16 units. The second package replaces the
  // first.
  REQUIRE(Movie(10, 10).ToPackage("Grüße-фильм-𠮷.zip"));
  REQUIRE(movie.ToPackage("Grüße-фильм-𠮷.zip"));
}

void CheckUnusablePaths() {
  const Movie movie(10, 10);
  REQUIRE(!movie.ToPackage("no-such-folder/a.zip"));
  REQUIRE(TakeReports() == Reports{"No such file or directory"});
  REQUIRE(!movie.ToPackage("."));
  REQUIRE(TakeReports() == Reports{"Is a directory"});
#ifdef _WIN32
  for (const char* path : {"latin-\xE9.zip", "surrogate-\xED\xA0\x80.zip"}) {
    REQUIRE(!movie.ToPackage(path));
    REQUIRE(TakeReports() == Reports{"string cannot be converted to UTF16"});
  }
#endif
}

// An exception that left the module would end the check, or on the second thread the process.
void CheckExceptions() {
  const Movie movie(10, 10);
  const VideoStream video = movie.NewVideoStream();
  const auto fail = [&] { video.SetDimensions(65536, 1); };
  fail();
  std::thread(fail).join();
  REQUIRE(TakeReports() == Reports(2, "Integer truncation"));
}

void CheckHostMemory() {
  const int64_t before = Alive(Resource::Block);
  const Movie movie(10, 10);
  REQUIRE(Alive(Resource::Block) > before);

  // The path is copied into a std::string, whose allocation is compiled into the C++ runtime and not into our code.
  constexpr int64_t kLength = 1 << 20;
  TakePeakBytes();
  REQUIRE(!movie.ToPackage(std::string(kLength, '\xFF')));
  REQUIRE(TakePeakBytes() >= kLength);
  REQUIRE(TakeReports().size() == 1);

  FailAllocation(1);
  REQUIRE(!movie.NewFrame());
  REQUIRE(TakeReports() == Reports{"bad allocation"});
}

/// Fails each allocation of an export in turn, which unwinds the module's stack from every depth.
void Starve(const std::function<bool()>& succeeds) {
  int failures = 0;
  for (int64_t n = 1;; ++n) {
    FailAllocation(n);
    const bool succeeded = succeeds();
    if (DisarmFaults()) {
      REQUIRE(succeeded && failures > 0);
      return;
    }
    failures += !succeeded;
    TakeReports();
  }
}

void CheckStarvedExports() {
  const Movie movie = NewMovie();
  const Bytes expected = movie.ToSwf(true);
  Starve([&] {
    const Bytes swf = movie.ToSwf(true);
    REQUIRE(swf.empty() || swf == expected);
    return !swf.empty();
  });

  const Movie empty(10, 10);
  Starve([&] { return empty.ToPackage("starved.zip"); });
  REQUIRE(std::remove("starved.zip") == 0);  // Windows refuses while a handle is open.
  // Nor is anything left of the exports that failed.
  for (const auto& file : std::filesystem::directory_iterator(".")) {
    REQUIRE(!file.path().filename().string().starts_with(".vantle-"));
  }
}

}  // namespace

// module_check MODULE
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const auto loaded = [&](void (*check)()) { return [=] { WithModule(argv[1], check); }; };
  return test::RunChecks({
      {"registers all procedures", loaded(CheckProcedures)},
      {"exports movies and a package", loaded(CheckExports)},
      {"reports paths that cannot be used", loaded(CheckUnusablePaths)},
      {"reports its exceptions and lets none out", loaded(CheckExceptions)},
      {"takes its memory from the host", loaded(CheckHostMemory)},
      {"survives each failed allocation of an export", loaded(CheckStarvedExports)},
  });
}
