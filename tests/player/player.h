#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace test {

/// Channels run from 0 to 255.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;

  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& color);

/// Matches a colour none of whose channels is further than `tolerance` from `expected`.
testing::Matcher<Rgb> IsNear(Rgb expected, int tolerance = 6);

class Picture {
 public:
  /// Reads a PNG file; throws std::runtime_error if it cannot.
  explicit Picture(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }

  /// Counts from the top left corner; throws std::out_of_range outside the picture.
  Rgb At(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> samples_;
};

/// Parses and plays a movie with independent readers, and answers its stage, one pixel to the unit, after exactly
/// `frames` frame periods: frame number `frames`, unless the movie loops or a script stops it. The player's clock is
/// simulated, and the frame rate is ignored. Leaves `name`.swf and `name`.png in the scene folder to be looked at.
///
/// Throws std::runtime_error on a parse error, a warning or error from the player, a time-out or a missing tool.
Picture Play(const std::string& name, std::span<const uint8_t> swf, int frames = 1);

}  // namespace test
