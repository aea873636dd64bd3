/*
 * Each glyph record of a composite font's text becomes a one-glyph text in the component font that
 * the record names. ComponentText sets the record's position, shifts it by a centring offset where
 * the font's table asks for one and by the component matrix's translation, then builds the text.
 * The object keeps references to the font, text and encoding, so all three must outlive it.
 */
#include "port/composite_text.h"

namespace vantle {
namespace {

float MiddleOf(const FloatRect& em_box) { return (em_box.y0 + em_box.y1) / 2; }

}  // namespace

CompositeText::CompositeText(const CQeltFontDict& font, const CQeltText& text, const CQeltEncoding& encoding)
    : font_(font),
      text_(text),
      encoding_(encoding),
      glyphs_(text.GetGlyphs()),
      design_(text.GetDesignVector()),
      cfma_(font.GetUmbelCFMA()),
      is_vertical_(text.IsVertical()) {}

// An entry opens with a big-endian 16-bit number, and 1 asks for centring. For component 2 of
// horizontal text it is read at 12 + 8 * 2 = 28. A negative component, or a table too short for
// the entry, gives false.
bool CompositeText::IsCentred(int32_t component) const {
  constexpr size_t kEntrySize = 8;
  if (component < 0) return false;
  const size_t offset = (is_vertical_ ? 16 : 12) + kEntrySize * component;
  const std::span<const uint8_t> data = cfma_.bytes();
  return offset + 2 <= data.size() && (data[offset] << 8 | data[offset + 1]) == 1;
}

FloatPoint CompositeText::CentringOffset(const CQeltFontDict& component, const FloatMatrix& matrix,
                                         uint16_t glyph) const {
  const float half_width = CQeltFontInstance(component, encoding_).GetWidth(glyph, GlyphOwner::Component) / 2;
  const float own_middle = MiddleOf(component.GetIdeoEmBBox());
  const float rise = MiddleOf(font_.GetIdeoEmBBox()) - own_middle;
  if (!is_vertical_) {
    const FloatPoint centre = MapVector({half_width, own_middle}, matrix);
    // With a half width of 0.5 and a matrix that scales by 0.8, the centre lands at 0.4, so x
    // moves by 0.1.
    return {half_width - centre.x, rise + own_middle - centre.y};
  }
  const bool has_direction = text_.GetWritingDirection() != 0;
  if (has_direction && IsIdentityMatrix(matrix)) return {};
  return {-(matrix.c * half_width), -(matrix.d * half_width - half_width - (has_direction ? 0 : rise))};
}

CQeltText CompositeText::ComponentText(const QeltGlyphRecord& glyph) const {
  const CQeltFontDict component = font_.GetNthUmbelComponent(glyph.component);
  CQeltEncoding encoding = font_.GetNthUmbelEncoding(glyph.component);
  const FloatMatrix matrix = font_.GetNthUmbelMatrix(glyph.component);
  FloatMatrix char_matrix = text_.GetCharMatrix();
  char_matrix.tx = glyph.x;
  char_matrix.ty = glyph.y;

  QeltGlyphRecord record = {glyph.glyph, 0, glyph.x, glyph.y};
  // Offsets are in glyph space, while the record's position is in the text's space, hence the
  // character matrix.
  const auto move_by = [&](FloatPoint in_glyph_space) {
    const FloatPoint offset = MapVector(in_glyph_space, char_matrix);
    record.x += offset.x;
    record.y += offset.y;
  };
  if (IsCentred(glyph.component)) move_by(CentringOffset(component, matrix, glyph.glyph));
  move_by(is_vertical_ ? FloatPoint{matrix.ty, matrix.tx} : FloatPoint{-matrix.tx, -matrix.ty});

  return CQeltText::New(component, ConcatMatrix(matrix, char_matrix), record,
                        {std::move(encoding), text_.HasVertGlyphs(), design_, text_.GetWritingDirection()});
}

}  // namespace vantle
