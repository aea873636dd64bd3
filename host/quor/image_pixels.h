#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/quor/geometry.h"
#include "host/quor/image_object.h"

namespace host::quor {

/// Alpha, red, green and blue.
using Argb = std::array<uint8_t, 4>;

inline uint8_t ToByte(float value) { return static_cast<uint8_t>(std::lrint(Confine(value, 0.0F, 1.0F) * 255)); }
inline float FromByte(uint8_t value) { return static_cast<float>(value) / 255; }
inline Argb ToArgb(Color color) { return {ToByte(color.a), ToByte(color.r), ToByte(color.g), ToByte(color.b)}; }
inline Color ToColor(Argb pixel) {
  return {FromByte(pixel[1]), FromByte(pixel[2]), FromByte(pixel[3]), FromByte(pixel[0])};
}

/// The colours that an image shows, whatever its format.
class PixelReader {
 public:
  /// Throws unless the image is readable.
  explicit PixelReader(const ImageData& image);

  /// Counts from the image's first pixel.
  Argb At(int64_t x, int64_t y) const;

 private:
  ImageData image_;
  const ColorSpaceObject* space_;
  const uint8_t* bytes_;
  bool alpha_last_;
  std::vector<Argb> colors_;  ///< The colour of each sample, in a space of one component.
};

/// Whether neighbouring pixels that differ mostly differ a little, judged by a sample.
bool IsSmooth(const ImageData& image);

/// The palette of UsesLessThan256Colors; empty for an image that has more colours, or cannot be read.
std::vector<uint8_t> SmallPalette(const ImageData& image);

}  // namespace host::quor
