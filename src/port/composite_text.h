#pragma once

#include "hostclients/qelt_text.h"

namespace vantle {

/// Cuts a text of a composite font into texts of one glyph each, in the component fonts.
class CompositeText {
 public:
  CompositeText(const CQeltFontDict& font, const CQeltText& text, const CQeltEncoding& encoding);

  std::span<const QeltGlyphRecord> glyphs() const { return glyphs_.records(); }
  CQeltText ComponentText(const QeltGlyphRecord& glyph) const;

 private:
  bool IsCentred(int32_t component) const;

  /// How far, in glyph space, a component's glyph moves to sit in the middle of the composite's em box.
  FloatPoint CentringOffset(const CQeltFontDict& component, const FloatMatrix& matrix, uint16_t glyph) const;

  const CQeltFontDict& font_;
  const CQeltText& text_;
  const CQeltEncoding& encoding_;
  TextGlyphs glyphs_;
  DesignVector design_;
  CLigoSharedBuff cfma_;
  bool is_vertical_;
};

}  // namespace vantle
