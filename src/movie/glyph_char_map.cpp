#include "movie/glyph_char_map.h"

#include <cstring>

namespace vantle {
namespace {

constexpr size_t kUnitSize = sizeof(char16_t);

bool IsHighSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }
bool IsLowSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xDC00; }

}  // namespace

GlyphCharMap::GlyphCharMap(std::span<const uint8_t> utf16, bool big_endian, std::span<const uint32_t> table,
                           size_t glyph_count)
    : utf16_(utf16), big_endian_(big_endian) {
  while (!table.empty()) {
    // A count that runs past the table leaves its glyph without characters, and ends the table.
    const bool fits = table.front() < table.size();
    groups_.push_back(table.subspan(1, fits ? table.front() : 0));
    table = table.subspan(fits ? size_t{1} + table.front() : table.size());
  }
  one_to_one_ = groups_.size() == glyph_count;
}

char16_t GlyphCharMap::UnitAt(size_t offset) const {
  if (big_endian_) return static_cast<char16_t>(utf16_[offset] << 8 | utf16_[offset + 1]);
  char16_t unit = 0;
  std::memcpy(&unit, &utf16_[offset], kUnitSize);
  return unit;
}

std::optional<char32_t> GlyphCharMap::SingleCharacter(size_t glyph) const {
  if (glyph >= groups_.size() || groups_[glyph].size() != 1) return std::nullopt;
  const size_t offset = groups_[glyph].front();
  if (offset % kUnitSize != 0 || offset + kUnitSize > utf16_.size()) return std::nullopt;
  const char16_t unit = UnitAt(offset);
  if (IsLowSurrogate(unit)) return std::nullopt;
  if (!IsHighSurrogate(unit) || offset + 2 * kUnitSize > utf16_.size()) return unit;
  const char16_t next = UnitAt(offset + kUnitSize);
  if (!IsLowSurrogate(next)) return unit;  // Unpaired, it stands alone, as it does at the end of the text.
  return ((unit - 0xD7F7) << 10) + next;
}

}  // namespace vantle
