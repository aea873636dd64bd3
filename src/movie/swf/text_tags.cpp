/*
 * Writes static text as a run of records that share one bit width for glyph indices and one for
 * advances. Both widths come before the first record, so a first pass over all glyphs finds them
 * and a second pass writes.
 */
#include "movie/swf/text_tags.h"

#include <algorithm>

#include "movie/swf/numbers.h"
#include "movie/swf/swf_exception.h"

namespace vantle {
namespace {

void WriteStyle(BitWriter& writer, const TagTextRecord& record, bool with_alpha) {
  constexpr uint8_t kFontAndOffsets = 0x8B;
  constexpr uint8_t kHasColor = 0x04;
  // The flags tell a reader which fields follow: 0x8B without a colour, 0x8F with one. The writes
  // below must keep this order, with the colour between the font and the offsets.
  writer.writeU8(kFontAndOffsets | (record.color ? kHasColor : 0));
  writer.writeU16(record.font_id);
  if (record.color) record.color->Write(writer, with_alpha);
  writer.writeU16(0);  // Every record starts at the text's origin.
  writer.writeU16(0);
  writer.writeU16(record.height);
}

}  // namespace

void DefineTextTag::Write(BitWriter& writer) const {
  std::vector<uint32_t> indices;
  uint32_t glyph_bits = records.empty() ? 0 : BitLength(0);
  uint32_t advance_bits = records.empty() ? 0 : SignedBits({0});
  for (const TagTextRecord& record : records) {
    // Thrown before the first byte of the body goes out.
    if (record.entries.size() > TagTextRecord::kMaxGlyphs) throw SwfException(SwfException::Code::RunTooLong);
    indices.reserve(indices.size() + record.entries.size());
    for (const TagTextRecord::Entry& entry : record.entries) {
      // The index is kept for the second pass, so each glyph is looked up once and the width fits
      // exactly what is written.
      glyph_bits = std::max(glyph_bits, BitLength(indices.emplace_back(record.font->GetGlyphIndex(entry.glyph_code))));
      advance_bits = std::max(advance_bits, SignedBits({Round(entry.advance)}));
    }
  }

  writer.writeU16(character_id);
  bounds.Write(writer);
  matrix.Write(writer);
  writer.writeU8(static_cast<uint8_t>(glyph_bits));
  writer.writeU8(static_cast<uint8_t>(advance_bits));
  // Advances through the indices in step with the entries, which both passes visit in the same
  // order.
  auto index = indices.begin();
  for (const TagTextRecord& record : records) {
    WriteStyle(writer, record, code() == TagCode::DefineText2);
    writer.writeU8(static_cast<uint8_t>(record.entries.size()));
    for (const TagTextRecord::Entry& entry : record.entries) {
      writer.writeBits(*index++, glyph_bits);
      writer.writeBits(Round(entry.advance), advance_bits);
    }
    // The next record, or the end mark, starts on a whole byte.
    writer.Align();
  }
  // A zero byte ends the records; it can't be taken for a style, whose flags are never zero.
  writer.writeU8(0);
}

}  // namespace vantle
