#pragma once

#include <cstdint>
#include <vector>

#include "binder/checked.h"
#include "movie/swf/tag.h"

namespace vantle {

struct DefineBitsJPEGTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;

  void Write(BitWriter& writer) const override {
    const bool has_alpha = code() == TagCode::DefineBitsJPEG3;
    writer.writeU16(character_id);
    if (has_alpha) writer.writeU32(Narrow<uint32_t>(image.size(), "Invalid size"));
    writer.writeBlock(image);
    if (has_alpha) writer.writeBlock(alpha);
  }

  std::vector<uint8_t> image;
  std::vector<uint8_t> alpha;  ///< A zlib stream of one byte for each pixel.
};

enum class PixelFormat : uint8_t {
  None = 0,
  ColorMapped = 3,  ///< A table of R, G, B or premultiplied R, G, B, A, then rows of indices.
  ARGB = 5,         ///< Premultiplied.
};

/// Rows of indices are padded to a multiple of four bytes.
constexpr uint64_t IndexRowStride(uint64_t width) { return (width + 3) / 4 * 4; }

struct DefineBitsLosslessTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;

  uint32_t table_entry_size() const { return code() == TagCode::DefineBitsLossLess2 ? 4 : 3; }

  void Write(BitWriter& writer) const override {
    writer.writeU16(character_id);
    writer.writeU8(static_cast<uint8_t>(format));
    writer.writeU16(width);
    writer.writeU16(height);
    if (format == PixelFormat::ColorMapped) {
      writer.writeU8(Narrow<uint8_t>(color_table_size / table_entry_size() - 1, "Invalid size"));
    }
    writer.writeBlock(data);
  }

  PixelFormat format = PixelFormat::None;
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t color_table_size = 0;  ///< In bytes.
  std::vector<uint8_t> data;      ///< A zlib stream.
};

}  // namespace vantle
