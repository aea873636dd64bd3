/*
 * Sets up and tears down the module's tests, and draws small one-frame movies for them. The
 * fixtures start a session on the entry points from ModuleUnderTest and count what is still alive
 * at the end. Page turns drawing calls into SWF bytes or a parsed movie. Except on Windows, a flag
 * shared by BrokenZlib and the replacement deflateInit2_ makes compression fail on demand.
 */
#include "tests/support/fixture.h"

#ifndef _WIN32
#include <dlfcn.h>
#include <zlib.h>

#include <atomic>
#endif

namespace test {

#ifndef _WIN32
namespace {

std::atomic<bool> zlib_is_broken = false;

}  // namespace
#endif

// Runs after the members of derived fixtures are destroyed, so the session of ModuleTest is gone
// before anything is counted.
LeakCheckedTest::~LeakCheckedTest() {
  EXPECT_THAT(TakeReports(), IsEmpty());
  for (const Resource resource : {Resource::Block, Resource::SharedBuffer, Resource::AtomReference,
                                  Resource::ErrorReference, Resource::Container, Resource::EngineObject}) {
    EXPECT_EQ(Alive(resource), 0) << "resource " << static_cast<int>(resource);
  }
}

ModuleTest::ModuleTest() : session_(ModuleUnderTest()) {
  quor::Install();
  qelt::Install();
}

// Members are initialized in declaration order, which matters here: the frame comes from the
// movie, and the canvas from both.
Page::Page(uint32_t version_code, uint32_t width, uint32_t height)
    : movie(width, height, version_code), frame(movie.NewFrame()), canvas(movie.OpenPort(frame)) {}

Bytes Page::ToSwf() const {
  canvas.timeline.FlushGraphics();
  EXPECT_EQ(canvas.TakeError(), "");
  return movie.ToSwf();
}

swf::Movie Page::Read() const {
  swf::Movie read = swf::Read(ToSwf());
  swf::CheckReferences(read);
  return read;
}

void Page::FillRect(float x0, float y0, float x1, float y1, LigoContainer* paint) const {
  canvas.SetPaint(paint);
  canvas.Rect(x0, y0, x1, y1);
  canvas.Fill();
}

void Page::StrokeLine(float x0, float y0, float x1, float y1) const {
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
  canvas.Stroke();
}

void Page::StartGroup(VantleRect bounds, bool layer, bool knockout) const {
  canvas.StartTransparencyGroup(&bounds, nullptr, layer, knockout);
}

Handle Red() { return quor::Rgb(1, 0, 0); }
Handle Green() { return quor::Rgb(0, 1, 0); }
Handle Blue() { return quor::Rgb(0, 0, 1); }

#ifndef _WIN32
BrokenZlib::BrokenZlib() { zlib_is_broken = true; }
BrokenZlib::~BrokenZlib() { zlib_is_broken = false; }
#endif

}  // namespace test

#ifndef _WIN32
// The test programs export this, so the module finds it before zlib's own.
extern "C" int deflateInit2_(z_streamp stream, int level, int method, int window_bits, int memory_level, int strategy,
                             const char* version, int size) {
  // RTLD_NEXT skips this definition; a plain lookup could find it again and recurse without end.
  static const auto real = reinterpret_cast<decltype(&deflateInit2_)>(dlsym(RTLD_NEXT, "deflateInit2_"));
  return test::zlib_is_broken ? Z_VERSION_ERROR
                              : real(stream, level, method, window_bits, memory_level, strategy, version, size);
}
#endif
