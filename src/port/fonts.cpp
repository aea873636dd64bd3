/*
 * Host glyphs become path outlines in GlyphOutlinePath, and glyphs of an SWF font in
 * GlyphEmbedder, which draws them through that same function. The embedder takes the animation's
 * open font for the host font and orientation, or makes one, so several texts can share it. Embed
 * then adds a glyph only if the font lacks its code. The embedder keeps references to the host
 * font and the text's glyphs, which must outlive it.
 */
#include "port/fonts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "movie/swf/numbers.h"
#include "port/shape_drawing.h"

namespace vantle {
namespace {

/// The name without the tag that marks a subset of a font.
std::string NameOf(const CQeltFontDict& font) {
  std::string name = font.GetFamilyName();
  if (!name.empty()) {
    // A space after the plus sign goes too. In a name of just eight characters, name[8] is the
    // terminating null, which may be read.
    if (name.size() >= 8 && name[7] == '+') name.erase(0, name[8] == ' ' ? 9 : 8);
    return name;
  }
  name = font.GetFontName().view();
  const auto is_capital = [](char letter) { return letter >= 'A' && letter <= 'Z'; };
  // "ABCDEF+Sample" becomes "Sample", while "Abcdef+Sample" stays whole. The size test makes sure
  // that something is left after the tag.
  if (name.size() > 7 && name[6] == '+' && std::all_of(name.begin(), name.begin() + 6, is_capital)) name.erase(0, 7);
  return name;
}

void DescribeFont(SwfFont& font, const CQeltFontDict& host_font) {
  font.SetHostFont(host_font);
  font.SetFontName(NameOf(host_font));
  const uint32_t style = host_font.GetStyle();
  font.flags = {.italic = (style & kQeltItalic) != 0,
                .bold = (style & kQeltBold) != 0,
                .small_text = true,
                .wide_codes = true,
                .has_layout = true};
  const HorizontalMetrics metrics = host_font.GetHorizontalMetrics();
  const float units_per_em = font.units_per_em();
  // The metrics are fractions of the em: an ascent of 0.75 in an em of 1024 units gives 768.
  font.ascent = Truncate(std::abs(metrics.ascent) * units_per_em);
  font.descent = Truncate(metrics.descent * units_per_em);
  font.leading = Truncate(metrics.leading * units_per_em);
}

// The font is listed as open only once it is described, so a failure in between leaves no
// half-described font for later texts to find.
SwfFont& FontFor(SwfAnimation& animation, const CQeltFontDict& host_font, TextOrientation orientation) {
  if (SwfFont* font = animation.FindOpenFont(host_font, orientation)) return *font;
  Draft font(animation.NewFont());
  DescribeFont(*font, host_font);
  animation.AddOpenFont(host_font, orientation, *font);
  return font.Keep();
}

}  // namespace

void GlyphOutlinePath(SWFGState& state, const CQeltFontDict& font, const FloatMatrix& char_matrix,
                      std::span<const QeltGlyphRecord> glyphs) {
  for (const QeltGlyphRecord& glyph : glyphs) {
    // At the font's own size the engine has nothing to round.
    const float units =
        font.IsComposite() ? font.GetNthUmbelComponent(glyph.component).GetUnitsPerEm() : font.GetUnitsPerEm();
    const FloatMatrix design_size = ScaleMatrix(units, units);
    const CQeltText text = CQeltText::New(font, design_size, {glyph.glyph, glyph.component, 0, 0});
    // A font of 1000 units is outlined at size 1000 and shrunk by 1/1000 before the character
    // matrix applies. That matrix gives only its linear part, since each glyph's own position
    // serves as the translation.
    FloatMatrix matrix = ConcatMatrix(InvertMatrix(design_size), LinearPart(char_matrix));
    matrix.tx = glyph.x;
    matrix.ty = glyph.y;
    text.GetOutlines().Transform(matrix).GetPathData().Replay(state);
    state.ClosePath();
  }
}

GlyphEmbedder::GlyphEmbedder(SwfAnimation& animation, VersionCode version, const CQeltFontDict& host_font,
                             TextOrientation orientation, const TextGlyphs& glyphs)
    : version_(version),
      host_font_(host_font),
      orientation_(orientation),
      glyphs_(glyphs),
      font_(FontFor(animation, host_font, orientation)) {}

uint32_t GlyphEmbedder::Embed(size_t index) {
  const QeltGlyphRecord& record = glyphs_.records()[index];
  // Component 2 and glyph 5 give 0x00020005. Component -1 fills the upper half with 0xFFFF.
  const uint32_t code = uint32_t{static_cast<uint16_t>(record.component)} << 16 | record.glyph;
  if (!font_.HasGlyph(code)) font_.AddGlyph(code, MakeGlyph(index, code));
  return code;
}

SwfGlyph GlyphEmbedder::MakeGlyph(size_t index, uint32_t code) const {
  QeltGlyphRecord at_origin = glyphs_.records()[index];
  // One stored shape serves every place where the glyph occurs, so its position in this text must
  // not get into it.
  at_origin.x = at_origin.y = 0;
  SWFGState glyph_space;
  GlyphOutlinePath(glyph_space, host_font_, kIdentityMatrix, {&at_origin, 1});
  const FloatMatrix to_font_units = ScaleMatrix(font_.units_per_em(), font_.units_per_em());
  const CQuorPath outline =
      glyph_space.GetPath(FillRule::EvenOdd)
          .Transform(orientation_ == TextOrientation::Vertical ? RotateMatrix(to_font_units, -90) : to_font_units);

  SwfGlyph glyph;
  // For SWF 4 the glyph has no outline, but its bounds, advance and code are still set.
  if (!version_.IsSwf4()) ReplayPathToShape(outline, glyph);
  const FloatRect bounds = ShapeBoundsOf(outline);
  // The y axis is turned over, and the two limits change places to stay in order: -200 to 700
  // becomes -700 to 200.
  glyph.bounds = SwfRect(RoundOut({bounds.x0, -bounds.y1, bounds.x1, -bounds.y0}));
  glyph.advance = font_.GetFontInstance().GetWidth(code, GlyphOwner::Font);
  glyph.character_code = CharacterCode(index, code);
  return glyph;
}

uint16_t GlyphEmbedder::CharacterCode(size_t index, uint32_t code) const {
  constexpr char32_t kReplacementCharacter = 0xFFFD;
  constexpr uint8_t kDefaultCode = ' ';
  // Built for the first new glyph, then kept for the rest of the text.
  if (!char_map_) {
    char_map_.emplace(glyphs_.characters.bytes(), glyphs_.byte_order == kQeltBigEndian, glyphs_.table.As<uint32_t>(),
                      glyphs_.records().size());
  }
  // The text's own characters are used only when they match its glyphs one to one. A missing
  // character, U+FFFD, or one too large for 16 bits, such as U+1F600, becomes a space.
  if (char_map_->is_one_to_one()) {
    const char32_t character = char_map_->SingleCharacter(index).value_or(kDefaultCode);
    return character <= UINT16_MAX && character != kReplacementCharacter ? static_cast<uint16_t>(character)
                                                                         : kDefaultCode;
  }
  // Otherwise the font's translator looks the glyph up, and a space stands in when there is no
  // translator or no answer.
  const CQeltTranslator& translator = font_.GetTranslator();
  return translator ? translator.TranslateGlyphID(code).value_or(kDefaultCode) : kDefaultCode;
}

}  // namespace vantle
