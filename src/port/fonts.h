#pragma once

#include <cstddef>
#include <span>

#include "hostclients/qelt_text.h"
#include "movie/animation.h"
#include "movie/font.h"
#include "movie/glyph_char_map.h"
#include "port/gstate.h"

/// Host fonts as outlines and as embedded fonts.
namespace vantle {

/// Appends the outlines of glyphs to a state's path.
void GlyphOutlinePath(SWFGState& state, const CQeltFontDict& font, const FloatMatrix& char_matrix,
                      std::span<const QeltGlyphRecord> glyphs);

/// Supplies the embedded font of one text with the glyphs that it lacks. Vertical text has a font of its own, whose
/// glyphs are turned so that the text can run along its x axis.
class GlyphEmbedder {
 public:
  GlyphEmbedder(SwfAnimation& animation, VersionCode version, const CQeltFontDict& host_font,
                TextOrientation orientation, const TextGlyphs& glyphs);

  const SwfFont& font() const { return font_; }

  /// Answers the font's code for the glyph at an index of the text.
  uint32_t Embed(size_t index);

 private:
  SwfGlyph MakeGlyph(size_t index, uint32_t code) const;
  uint16_t CharacterCode(size_t index, uint32_t code) const;

  VersionCode version_;
  const CQeltFontDict& host_font_;
  TextOrientation orientation_;
  const TextGlyphs& glyphs_;
  SwfFont& font_;
  mutable std::optional<GlyphCharMap> char_map_;  // Most texts bring no new glyph, and need none.
};

}  // namespace vantle
