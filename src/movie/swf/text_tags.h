#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "movie/swf/primitives.h"
#include "movie/swf/tag.h"

namespace vantle {

/// A font, as a text sees it. A glyph's index moves as the font grows, so it is looked up when the text is written.
class GlyphIndexer {
 public:
  /// The position of a glyph that the font holds.
  virtual uint32_t GetGlyphIndex(uint32_t glyph_code) const = 0;

 protected:
  ~GlyphIndexer() = default;
};

/// A change of style, and the glyphs that it applies to.
struct TagTextRecord {
  /// Their count has seven bits.
  static constexpr size_t kMaxGlyphs = 127;

  struct Entry {
    uint32_t glyph_code;
    float advance;  ///< In twips. It is written rounded.
  };

  const GlyphIndexer* font = nullptr;
  uint16_t font_id = 0;
  uint16_t height = 0;
  std::optional<SwfColor> color;
  std::span<const Entry> entries;  ///< Borrowed from the text that owns the tag.
};

struct DefineTextTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  SwfRect bounds;
  TagMatrix matrix;
  std::vector<TagTextRecord> records;
};

}  // namespace vantle
