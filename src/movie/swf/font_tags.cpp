/*
 * Writes fonts in two forms. DefineFont has only an id, narrow offsets and outlines, and its name
 * and codes go out in a separate info tag; the later font tags carry everything themselves, with
 * wide offsets. Both forms share the helpers for the name, the glyphs and the character codes.
 */
#include "movie/swf/font_tags.h"

#include "binder/checked.h"

namespace vantle {
namespace {

using GlyphShapes = std::span<const std::span<const uint8_t>>;

/// The length counts the terminating zero.
void WriteName(BitWriter& writer, const std::string& name) {
  // One byte holds the length, so a name has at most 254 bytes.
  writer.writeU8(Narrow<uint8_t>(name.size() + 1, "Invalid length"));
  writer.writeString(name);
}

// No count is written, so there must be as many codes as the font has glyphs. Without wide_codes
// only the low byte of a code survives.
void WriteCodeTable(BitWriter& writer, const FontDescription& description) {
  for (const uint16_t code : description.character_codes) {
    description.flags.wide_codes ? writer.writeU16(code) : writer.writeU8(static_cast<uint8_t>(code));
  }
}

/// The offsets count from the start of their table. The wide table has one more, to what follows the shapes.
void WriteGlyphs(BitWriter& writer, GlyphShapes shapes, bool wide_offsets) {
  const auto write_offset = [&](uint64_t offset) {
    wide_offsets ? writer.writeU32(Narrow<uint32_t>(offset, "Invalid Offset"))
                 : writer.writeU16(Narrow<uint16_t>(offset, "Invalid Offset"));
  };
  // The first outline follows the table itself. Two glyphs give 3 * 4 = 12 in the wide form and 2
  // * 2 = 4 in the narrow one.
  uint64_t offset = wide_offsets ? (shapes.size() + 1) * sizeof(uint32_t) : shapes.size() * sizeof(uint16_t);
  for (const auto shape : shapes) {
    write_offset(offset);
    offset += shape.size();
  }
  if (wide_offsets) write_offset(offset);
  for (const auto shape : shapes) writer.writeBlock(shape);
}

// Advances and bounds go out without counts too, and need one entry for each glyph.
void WriteLayout(BitWriter& writer, const FontLayout& layout) {
  for (const uint16_t metric : {layout.ascent, layout.descent, layout.leading}) writer.writeU16(metric);
  for (const uint16_t advance : layout.advances) writer.writeU16(advance);
  for (const SwfRect& bounds : layout.bounds) bounds.Write(writer);
  writer.writeU16(0);  // No kerning.
}

}  // namespace

void DefineFontTag::Write(BitWriter& writer) const {
  constexpr uint8_t kLatin = 1;
  constexpr bool kWideOffsets = true;
  writer.writeU16(character_id);
  if (code() == TagCode::DefineFont) return WriteGlyphs(writer, glyph_shapes, !kWideOffsets);

  const FontFlags& flags = description.flags;
  // A font without glyphs ends before its layout would be written, so its flag must not promise
  // one.
  const bool has_layout = flags.has_layout && !glyph_shapes.empty();
  // Eight flags fill exactly one byte, the first in its highest bit. DefineFontInfoTag has another
  // order, so the two lists can't be shared.
  for (const bool flag : {has_layout, flags.shift_jis, flags.small_text, flags.ansi, kWideOffsets, flags.wide_codes,
                          flags.italic, flags.bold}) {
    writer.writeFlag(flag);
  }
  writer.writeU8(kLatin);
  WriteName(writer, description.name);
  writer.writeU16(Narrow<uint16_t>(glyph_shapes.size(), "Invalid size"));
  if (glyph_shapes.empty()) return;
  WriteGlyphs(writer, glyph_shapes, kWideOffsets);
  WriteCodeTable(writer, description);
  if (has_layout) WriteLayout(writer, layout);
}

void DefineFontInfoTag::Write(BitWriter& writer) const {
  constexpr uint8_t kNoLanguage = 0;
  const FontFlags& flags = description.flags;
  writer.writeU16(character_id);
  WriteName(writer, description.name);
  for (const bool flag :
       {false, false, flags.small_text, flags.shift_jis, flags.ansi, flags.italic, flags.bold, flags.wide_codes}) {
    writer.writeFlag(flag);
  }
  if (code() == TagCode::DefineFontInfo2) writer.writeU8(kNoLanguage);
  WriteCodeTable(writer, description);
}

}  // namespace vantle
