/*
 * Sets one glyph per character along a straight line and hands the result to RawText. Text settles
 * the matrix first, because PlaceGlyphs takes the step of the line from it. EncodeCharacters then
 * writes the same characters as UTF-16, with one table entry per glyph in the same order.
 */
#include <bit>
#include <utility>
#include <vector>

#include "host/qelt/font.h"
#include "host/qelt/qelt.h"

namespace host::qelt {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;

void AppendUtf16(std::vector<uint8_t>& bytes, char32_t character, bool big_endian) {
  const auto append = [&](char32_t unit) {
    bytes.push_back(static_cast<uint8_t>(big_endian ? unit >> 8 : unit));
    bytes.push_back(static_cast<uint8_t>(big_endian ? unit : unit >> 8));
  };
  if (character > kLastCharacter) {
    append(kReplacementCharacter);
  } else if (character >= kFirstSupplementary) {
    // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D; its low ten bits 0x200
    // give 0xDE00.
    append(kHighSurrogate + ((character - kFirstSupplementary) >> 10));
    append(kLowSurrogate + (character & 0x3FF));
  } else {
    append(character);
  }
}

void PlaceGlyphs(TextData& data, const FontDict& font, std::u32string_view characters, const TextStyle& style) {
  const VantlePoint em =
      style.vertical ? VantlePoint{data.matrix.c, data.matrix.d} : VantlePoint{data.matrix.a, data.matrix.b};
  float pen = 0;  // In ems along the line.
  data.records.reserve(characters.size());
  for (const char32_t character : characters) {
    const bool is_mark = IsCombiningMark(character);
    // Spacing goes before a base, not after one, so a mark that follows stays unspaced. With
    // advances of 0.6 and a spacing of 0.1, the second base starts at 0.7.
    if (!is_mark && !data.records.empty()) pen += style.letter_spacing;
    QeltGlyphRecord& record = data.records.emplace_back(font.RecordOf(character));
    record.x = style.x + pen * em.x;
    record.y = style.y + pen * em.y;
    if (!is_mark) pen += style.vertical ? 1 : font.Advance(record);
  }
}

void EncodeCharacters(TextData& data, std::u32string_view characters, const TextStyle& style) {
  std::vector<uint8_t>& bytes = data.characters.emplace();
  std::vector<uint32_t> table;
  bytes.reserve(2 * characters.size());
  table.reserve(2 * characters.size());
  for (const char32_t character : characters) {
    table.push_back(1);
    // The offset is read before the bytes are appended. A character beyond 0xFFFF takes four
    // bytes, so U+0041, U+1F600, U+0042 give the table 1, 0, 1, 2, 1, 6.
    table.push_back(static_cast<uint32_t>(bytes.size()));
    AppendUtf16(bytes, character, style.big_endian || std::endian::native == std::endian::big);
  }
  if (style.character_table) data.table = std::move(table);
}

}  // namespace

Handle Text(const Font& font, std::u32string_view characters, const TextStyle& style) {
  TextData data = {
      .matrix = style.matrix.value_or(VantleMatrix{style.size, 0, 0, -style.size, 0, 0}),
      .vertical = style.vertical,
      .big_endian = style.big_endian,
  };
  PlaceGlyphs(data, As<FontDict>(font), characters, style);
  EncodeCharacters(data, characters, style);
  return RawText(font, data);
}

}  // namespace host::qelt
