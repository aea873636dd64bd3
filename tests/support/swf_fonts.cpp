/*
 * Reads font definitions, the names and codes that a separate tag adds to them, and text records.
 * Glyph offsets are checked against the actual read position, so a font with gaps or overlaps
 * between its glyphs is rejected. Codes, advances and bounds are sized by the glyphs already in
 * the Font, so glyphs are read first and ReadFontInfo needs a font that ReadFont has filled.
 */
#include "tests/support/swf_input.h"

namespace test::swf {
namespace {

std::string ReadFontName(Input& in) {
  const auto bytes = in.Take(in.U8());
  std::string name(bytes.begin(), bytes.end());
  if (name.ends_with('\0')) name.pop_back();
  return name;
}

/// Reads the glyphs that start at `offsets`, which count from the position `table`.
void ReadGlyphs(Input& in, size_t table, const std::vector<size_t>& offsets, Font& font) {
  for (const size_t offset : offsets) {
    Require(in.position() - table == offset, "a glyph is not at its offset");
    font.glyphs.push_back(ReadGlyph(in));
  }
}

void ReadCodes(Input& in, bool wide, Font& font) {
  font.codes.resize(font.glyphs.size());
  for (int& code : font.codes) code = wide ? in.U16() : in.U8();
}

void ReadLayout(Input& in, bool wide_codes, Font& font) {
  font.ascent = in.S16();
  font.descent = in.S16();
  font.leading = in.S16();
  font.advances.resize(font.glyphs.size());
  for (int& advance : font.advances) advance = in.S16();
  font.bounds.resize(font.glyphs.size());
  for (Rect& bounds : font.bounds) bounds = in.ReadRect();
  const size_t kerning_count = in.U16();
  // Kerning pairs are skipped, not kept: two codes and a 2-byte adjustment make 6 bytes with wide
  // codes and 4 otherwise.
  in.Take(kerning_count * (wide_codes ? 6 : 4));
}

/// DefineFont has no glyph count: the first offset, which is the size of the table, implies it.
void ReadFont1(Input& in, Font& font) {
  if (in.AtEnd()) return;
  const size_t table = in.position();
  std::vector<size_t> offsets;
  // A first offset of 6 means three 2-byte entries, so the loop stops once three are read.
  do {
    offsets.push_back(in.U16());
  } while (offsets.size() < offsets.front() / 2);
  ReadGlyphs(in, table, offsets, font);
}

void ReadFont2(Input& in, Font& font) {
  font.flags = in.U8();
  const bool has_layout = font.flags & 0x80;
  const bool wide_offsets = font.flags & 0x08;
  const bool wide_codes = font.flags & 0x04;
  in.U8();  // The language.
  font.name = ReadFontName(in);
  std::vector<size_t> offsets(in.U16());
  // A font without glyphs ends here, with no code table or layout read.
  if (offsets.empty()) return;

  const size_t table = in.position();
  const auto read_offset = [&]() -> size_t { return wide_offsets ? in.U32() : in.U16(); };
  for (size_t& offset : offsets) offset = read_offset();
  // One more entry of the same width, counted from the same position, locates the codes.
  const size_t codes_offset = read_offset();
  ReadGlyphs(in, table, offsets, font);
  Require(in.position() - table == codes_offset, "the code table is not at its offset");
  ReadCodes(in, wide_codes, font);
  if (has_layout) ReadLayout(in, wide_codes, font);
}

}  // namespace

Font ReadFont(Input& in, int code) {
  Font font;
  font.code = code;
  if (code == kDefineFont) {
    ReadFont1(in, font);
  } else {
    ReadFont2(in, font);
  }
  return font;
}

void ReadFontInfo(Input& in, int code, Font& font) {
  font.name = ReadFontName(in);
  font.flags = in.U8();
  if (code == kDefineFontInfo2) in.U8();  // The language.
  ReadCodes(in, font.flags & 0x01, font);
}

Text ReadText(Input& in, int code) {
  Text text = {code, in.ReadRect(), in.ReadMatrix(), {}};
  const int glyph_bits = in.U8();
  const int advance_bits = in.U8();
  // Font, color and height carry over to later records; offsets, glyphs and advances are set on
  // the run alone and start afresh.
  Run style;
  while (const int flags = in.U8()) {
    Require((flags & 0xF0) == 0x80, "unknown type of text record");
    const bool has_font = flags & 0x08;
    Require(has_font || !text.runs.empty(), "a text starts without a font");
    Run run = style;
    if (has_font) style.font_id = run.font_id = in.U16();
    if (flags & 0x04) style.color = run.color = in.ReadColor(code == kDefineText2);
    if (flags & 0x01) run.x_offset = in.S16();
    if (flags & 0x02) run.y_offset = in.S16();
    // The height depends on the font flag but is stored after the offsets, so it cannot be read
    // together with the font id.
    if (has_font) style.height = run.height = in.U16();
    for (int left = in.U8(); left > 0; --left) {
      run.glyphs.push_back(in.Bits(glyph_bits));
      run.advances.push_back(in.SignedBits(advance_bits));
    }
    text.runs.push_back(run);
  }
  return text;
}

}  // namespace test::swf
