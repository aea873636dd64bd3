/*
 * Decodes a PNG file through libpng's simplified interface into packed RGB samples, answers single
 * pixels from them, and writes files into the scene folder. The constructor either fills the size
 * and the samples together or throws, so At needs to check only the coordinates.
 */
#include <png.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/player/player.h"

namespace test {
namespace {

constexpr int kChannelCount = 3;

MATCHER_P2(IsWithin, expected, tolerance,
           std::string(negation ? "is not" : "is") + " within " + testing::PrintToString(tolerance) + " of " +
               testing::PrintToString(expected)) {
  return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
         std::abs(arg.b - expected.b) <= tolerance;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& color) {
  return out << "rgb(" << color.r << ", " << color.g << ", " << color.b << ")";
}

testing::Matcher<Rgb> IsNear(Rgb expected, int tolerance) { return IsWithin(expected, tolerance); }

Picture::Picture(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) != 0) {
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    // The format must be set between the two calls: libpng converts to it while reading, so grey
    // and palette files also arrive as three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    samples_.resize(size_t{image.width} * image.height * kChannelCount);
    if (png_image_finish_read(&image, nullptr, samples_.data(), 0, nullptr) != 0) return;
  }
  throw std::runtime_error("cannot read " + path + ": " + image.message);
}

Rgb Picture::At(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) {
    throw std::out_of_range("(" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the picture");
  }
  // Rows follow each other without padding. In a picture 3 wide, (2, 1) is pixel 1 * 3 + 2 = 5,
  // whose samples begin at 15.
  const size_t first = (static_cast<size_t>(y) * width_ + x) * kChannelCount;
  return {samples_[first], samples_[first + 1], samples_[first + 2]};
}

void SaveSceneFile(const std::string& name, std::span<const uint8_t> bytes) {
  const std::filesystem::path path = SceneFolder() / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  // A failed open or write leaves the stream in a failed state, so this one check after the flush
  // covers them too.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace test
