#pragma once

#include <initializer_list>
#include <string>

#include "tests/player/player.h"
#include "tests/support/fixture.h"
#include "tests/support/package_check.h"

namespace test {

inline constexpr Rgb kWhite = {255, 255, 255};
inline constexpr Rgb kBlack = {0, 0, 0};
inline constexpr Rgb kRed = {255, 0, 0};
inline constexpr Rgb kGreen = {0, 255, 0};
inline constexpr Rgb kBlue = {0, 0, 255};
inline constexpr Rgb kYellow = {255, 255, 0};

/// The colour that the unit square above and to the right of a point of the page must have.
struct Spot {
  int x;
  int y;
  Rgb color;
  int tolerance = 6;
};

inline std::string SceneName() {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  return std::string(test.test_suite_name()) + "." + test.name();
}

/// Leaves the page's movie, plain and compressed, and its package in the scene folder, where those that two systems
/// write can be compared.
inline void SaveExports(const std::string& name, const Page& page) {
  const Bytes plain = page.ToSwf();
  SaveSceneFile(name + ".plain.swf", plain);
  SaveSceneFile(name + ".compressed.swf", page.movie.ToSwf(true));
  const std::string package = (SceneFolder() / (name + ".zip")).string();
  EXPECT_TRUE(page.movie.ToPackage(package));
#ifndef _WIN32
  const swf::Movie movie = swf::Read(plain);
  ExpectWholePackage(package, &movie);
#endif
}

/// Compressed, where the version allows it.
inline Picture PlayPage(const Page& page, const std::string& suffix = "") {
  const std::string name = SceneName() + suffix;
  SaveExports(name, page);
  return Play(name, page.movie.ToSwf(page.Read().version >= 6));
}

/// Checks nothing in a picture that is not played.
inline void ExpectSpots(const Picture& picture, std::initializer_list<Spot> spots) {
  if (!picture.played()) return;
  for (const Spot& spot : spots) {
    EXPECT_THAT(picture.At(spot.x, picture.height() - 1 - spot.y), IsNear(spot.color, spot.tolerance))
        << "at " << spot.x << ", " << spot.y;
  }
}

class SceneTest : public ModuleTest {
 protected:
  void Expect(std::initializer_list<Spot> spots) const { ExpectSpots(PlayPage(page_), spots); }

  Page page_{10, 200, 100};
  const Canvas& canvas_ = page_.canvas;
};

}  // namespace test
