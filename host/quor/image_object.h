#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/ligo/container.h"
#include "host/quor/color_space_object.h"
#include "host/quor/image.h"

namespace host::quor {

/// All that makes an image. Copies share the pixels.
struct ImageData {
  Handle space;
  VantleIntRect bounds = {};
  uint32_t bits_per_pixel = 0;
  Buffer pixels;  ///< A virtual image has them too, and gives them out only in tiles.
  uint32_t byte_width = 0;
  uint32_t encoding = 0;
  std::optional<std::array<float, 2>> decode;
  std::optional<ChromaKey> chroma_key;
  std::optional<Color> matte;
  Handle opi;
  Handle producer;
  Handle compression_params;
  Buffer compressed;

  const ColorSpaceObject& color_space() const { return Cast<ColorSpaceObject>(space); }
  int64_t width() const { return int64_t{bounds.x1} - bounds.x0; }
  int64_t height() const { return int64_t{bounds.y1} - bounds.y0; }
  int64_t RowBytes() const { return (std::max<int64_t>(width(), 0) * bits_per_pixel + 7) / 8; }

  /// Whether there are any pixels, and all lie in the buffer.
  bool IsReadable() const;
};

class ImageObject final : public Object {
 public:
  static constexpr const char* kName = "QuorImage";
  static constexpr std::array kInterfaces = {Names<QuorVirtualImage>::kInterface};

  /// Throws when the bits per pixel do not suit the space.
  explicit ImageObject(ImageData initial);

  /// A new stream over the compressed bytes, borrowed until the next call.
  LigoContainer* RewoundStream();

  const ImageData data;

 private:
  Handle stream_;
};

/// An image of zeros. Throws for one too large to paint in a few seconds.
Handle AllocateImage(Handle space, VantleIntRect bounds, uint32_t bits_per_pixel);

}  // namespace host::quor
