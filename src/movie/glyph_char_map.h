#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantle {

/// Which characters the glyphs of a host text stand for. Nothing in the host's table is trusted.
class GlyphCharMap {
 public:
  /// The table has, for each glyph, a count and that many byte offsets into the UTF-16 text. It is borrowed, and so is
  /// the text.
  GlyphCharMap(std::span<const uint8_t> utf16, bool big_endian, std::span<const uint32_t> table, size_t glyph_count);

  /// Whether the table has a group for each glyph, and no more.
  bool is_one_to_one() const { return one_to_one_; }

  /// The code point of a glyph that stands for exactly one.
  std::optional<char32_t> SingleCharacter(size_t glyph) const;

 private:
  char16_t UnitAt(size_t offset) const;

  std::span<const uint8_t> utf16_;
  bool big_endian_;
  std::vector<std::span<const uint32_t>> groups_;
  bool one_to_one_;
};

}  // namespace vantle
