#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "host/ligo/accounting.h"
#include "host/ligo/atom.h"
#include "host/ligo/error.h"
#include "host/ligo/memory.h"
#include "host/qelt/qelt.h"
#include "host/quor/quor.h"
#include "host/session/movie.h"
#include "host/session/session.h"
#include "tests/support/swf_reader.h"

namespace test {

using namespace host;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Bytes = std::vector<uint8_t>;

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The module under test: the loaded one or, in the tests of inner classes, the one that is linked in.
const EntryPoints& ModuleUnderTest();

/// Fails a test that ends with anything of the host's alive, or with a report that it has not looked at.
class LeakCheckedTest : public testing::Test {
 protected:
  ~LeakCheckedTest() override;
};

/// The same, with the module started in the whole reference host.
class ModuleTest : public LeakCheckedTest {
 protected:
  ModuleTest();

 private:
  Session session_;
};

/// A movie of one frame, 100 units square, and a port on it.
struct Page {
  explicit Page(uint32_t version_code = 8, uint32_t width = 100, uint32_t height = 100);

  /// Flushes the port, which must hold no error, and exports.
  Bytes ToSwf() const;

  /// The same, read back and checked.
  swf::Movie Read() const;

  void FillRect(float x0, float y0, float x1, float y1, LigoContainer* paint) const;
  void StrokeLine(float x0, float y0, float x1, float y1) const;
  void StartGroup(VantleRect bounds = {0, 0, 100, 100}, bool layer = false, bool knockout = false) const;

  Movie movie;
  Frame frame;
  Canvas canvas;
};

Handle Red();
Handle Green();
Handle Blue();

#ifndef _WIN32
/// While one lives, zlib refuses to start a deflate stream. Only a module that links zlib dynamically meets it.
class BrokenZlib {
 public:
  BrokenZlib();
  ~BrokenZlib();
};
#endif

}  // namespace test
