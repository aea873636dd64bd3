#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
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
  /// One that no player has drawn, as where the scenes are only written.
  Picture() = default;

  /// Reads a PNG file; throws std::runtime_error if it cannot.
  explicit Picture(const std::string& path);

  bool played() const { return width_ > 0; }

  int width() const { return width_; }
  int height() const { return height_; }

  /// Counts from the top left corner; throws std::out_of_range outside the picture.
  Rgb At(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> samples_;
};

/// Where the scenes leave their files: a folder of the build for the player, the current one for the program that only
/// writes them.
std::filesystem::path SceneFolder();

/// Writes a file of the scene folder. Throws std::runtime_error if it cannot.
void SaveSceneFile(const std::string& name, std::span<const uint8_t> bytes);

/// Parses and plays a movie with independent readers, and answers its stage, one pixel to the unit, after exactly
/// `frames` frame periods: frame number `frames`, unless the movie loops or a script stops it. The player's clock is
/// simulated, and the frame rate is ignored. Leaves `name`.swf and `name`.png in the scene folder to be looked at.
/// Where the scenes are only written, leaves `name`.swf and answers a picture that is not played.
///
/// Throws std::runtime_error on a parse error, a warning or error from the player, a time-out or a missing tool.
Picture Play(const std::string& name, std::span<const uint8_t> swf, int frames = 1);

}  // namespace test
