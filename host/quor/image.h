#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/ligo/owned.h"
#include "vantle/quor.h"

namespace host::quor {

/// A pixel is transparent when each of its colour samples, before decoding, lies between low and high inclusive.
struct ChromaKey {
  std::array<uint8_t, 4> low;
  std::array<uint8_t, 4> high;
};

struct ImageDescription {
  Handle space;
  VantleIntRect bounds = {};
  uint32_t bits_per_pixel = 0;  ///< 1, 8, 24 or 32; 0 for a byte to each component of the space.
  std::vector<uint8_t> pixels;  ///< May be too short, and then no procedure here reads them.
  uint32_t byte_width = 0;      ///< 0 for rows without padding.
  uint32_t encoding = 0;
  std::optional<std::array<float, 2>> decode;  ///< Has effect in spaces of one component.
  std::optional<ChromaKey> chroma_key;

  /// What the pixels were decoded from, and by which filters: "DCTDecode" when there are bytes and none is named.
  std::vector<uint8_t> compressed;
  std::vector<std::string> filters;
  Handle compression_params;  ///< Answered as it is, in place of the dictionary that the filters would give.
};

Handle Image(ImageDescription description);

/// One tile has its first pixel at the offset from the image's first pixel. Tiles are always whole, and hold bytes of
/// 0xA5 where they reach outside the image.
struct Tiling {
  int32_t width = 0;
  int32_t height = 0;
  int32_t offset_x = 0;
  int32_t offset_y = 0;
};

/// A virtual image with the same pixels, whose tiles come row by row. With the default tiling it instantiates as a
/// plain image, without an iterator.
Handle TiledImage(LigoContainer* image, Tiling tiling = {});

}  // namespace host::quor
