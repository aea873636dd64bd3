/*
 * Turns image data into the definition tags of a movie's bitmaps, either as a JPEG image with
 * optional alpha or as a lossless one. A caller fills the public fields while the definition is
 * open, and EndDefinition then runs FinishDefinition, which builds the tag from them and keeps a
 * pointer to it. Borrowed spans must stay valid until that moment, since they are read there and
 * not before. Fields that are set later do not reach the tag.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "binder/checked.h"
#include "movie/character.h"
#include "movie/swf/bitmap_tags.h"

namespace vantle {

/// In pixels.
struct BitmapSize {
  uint16_t width = 0;
  uint16_t height = 0;

  static BitmapSize Of(int64_t width, int64_t height) {
    constexpr const char* kRefusal = "bitmap size is out of range";
    return {Narrow<uint16_t>(width, kRefusal), Narrow<uint16_t>(height, kRefusal)};
  }

  static BitmapSize Of(const IntRect& bounds) {
    // Widened first, since the difference of two 32-bit corners may not fit in 32 bits.
    return Of(int64_t{bounds.x1} - bounds.x0, int64_t{bounds.y1} - bounds.y0);
  }

  // Two 16-bit factors would be multiplied as int, which 65535 * 65535 = 4294836225 overflows.
  uint64_t area() const { return uint64_t{width} * height; }
};

/// What a bitmap has as a span it borrows until its definition ends, which copies it.
class SwfBitmap : public SwfCharacter {
 protected:
  using SwfCharacter::SwfCharacter;
};

class SwfJPEGBitmap final : public SwfBitmap {
 public:
  explicit SwfJPEGBitmap(SwfShapeFactory& home) : SwfBitmap(home) {}

  /// Null until the definition has ended.
  const DefineBitsJPEGTag* tag() const { return tag_; }

  std::vector<uint8_t> image;  ///< Goes into the tag.
  // An empty span still counts as alpha and selects DefineBitsJPEG3; only nullopt selects
  // DefineBitsJPEG2.
  std::optional<std::span<const uint8_t>> alpha;

 private:
  bool FinishDefinition() override {
    auto tag = NewDefinitionTag<DefineBitsJPEGTag>(alpha ? TagCode::DefineBitsJPEG3 : TagCode::DefineBitsJPEG2);
    tag->image = std::move(image);
    if (alpha) tag->alpha.assign(alpha->begin(), alpha->end());
    tag_ = &AddDefinitionTag(std::move(tag));
    return true;
  }

  const DefineBitsJPEGTag* tag_ = nullptr;
};

class SwfZLibBitmap final : public SwfBitmap {
 public:
  SwfZLibBitmap(SwfShapeFactory& home, PixelFormat format) : SwfBitmap(home), format_(format) {}

  void SetDimensions(BitmapSize size) { size_ = size; }

  /// Null until the definition has ended.
  const DefineBitsLosslessTag* tag() const { return tag_; }

  std::span<const uint8_t> data;
  uint32_t color_table_size = 0;  ///< In bytes.
  bool has_alpha = false;

 private:
  bool FinishDefinition() override {
    auto tag =
        NewDefinitionTag<DefineBitsLosslessTag>(has_alpha ? TagCode::DefineBitsLossLess2 : TagCode::DefineBitsLossLess);
    tag->format = format_;
    tag->width = size_.width;
    tag->height = size_.height;
    tag->color_table_size = color_table_size;
    tag->data.assign(data.begin(), data.end());
    tag_ = &AddDefinitionTag(std::move(tag));
    return true;
  }

  PixelFormat format_;
  BitmapSize size_;
  const DefineBitsLosslessTag* tag_ = nullptr;
};

}  // namespace vantle
