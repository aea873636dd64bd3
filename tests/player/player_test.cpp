/*
 * Gives Play small movies built byte by byte: first broken ones, which must throw with a telling
 * report, then a sound one whose picture is checked.
 */
#include "tests/player/player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// A movie of one frame, 3 by 2 units, with `tag` before its ShowFrame.
std::vector<uint8_t> MovieWith(const std::vector<uint8_t>& tag) {
  std::vector<uint8_t> movie = {'F', 'W', 'S', 6, 0, 0, 0, 0, 0x38, 0x07, 0x80, 0x14, 0x00, 0, 1, 1, 0};
  const std::vector<uint8_t> show_frame_and_end = {0x40, 0x00, 0x00, 0x00};
  for (const uint8_t byte : tag) movie.push_back(byte);
  for (const uint8_t byte : show_frame_and_end) movie.push_back(byte);
  // The length starts at byte 4, lowest byte first. The movies here stay below 256 bytes, so one
  // byte holds it: the longest tag gives 17 + 13 + 4 = 34.
  movie[4] = static_cast<uint8_t>(movie.size());
  return movie;
}

TEST(PlayerTest, RefusesBrokenMoviesAndPlaysOn) {
  const struct {
    const char* name;
    std::vector<uint8_t> tag;
    const char* report;
  } cases[] = {
      {"broken_tag_length", {0x7E, 0x02}, "parse error"},
      {"broken_shape", {0x83, 0x00, 1, 0, 0xFF}, "(code 2) is unknown or malformed"},
      {"broken_shape_in_sprite", {0xCB, 0x09, 1, 0, 0, 0, 0x83, 0x00, 2, 0, 0xFF, 0, 0}, "of sprite 1 (code 2)"},
      {"broken_placement", {0x85, 0x06, 0x02, 1, 0, 9, 0}, "the player complained"},
  };
  for (const auto& broken : cases) {
    EXPECT_THAT([&] { Play(broken.name, MovieWith(broken.tag)); },
                ThrowsMessage<std::runtime_error>(HasSubstr(broken.report)));
  }

  // The server process is kept between calls to Play, so this also shows that refused movies leave
  // it able to draw.
  const Picture picture = Play("background_only", MovieWith({0x43, 0x02, 200, 100, 50}));
  EXPECT_EQ(picture.width(), 3);
  EXPECT_EQ(picture.height(), 2);
  EXPECT_THAT(picture.At(2, 1), IsNear({200, 100, 50}));
  // A blue of 50 is 7 away from 57, one more than the default tolerance.
  EXPECT_THAT(picture.At(2, 1), testing::Not(IsNear({200, 100, 57})));
}

}  // namespace
}  // namespace test
