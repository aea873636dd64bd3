#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hostclients/qelt_font.h"
#include "movie/character.h"
#include "movie/glyph.h"
#include "movie/swf/font_tags.h"
#include "movie/swf/numbers.h"
#include "movie/swf/text_tags.h"

namespace vantle {

/// An embedded font. It grows by the glyphs that are drawn, and its definition stays open until the movie is exported.
/// Glyphs are written in the order of their codes.
class SwfFont final : public SwfCharacter, public GlyphIndexer {
 public:
  explicit SwfFont(SwfShapeFactory& home);

  /// Binds the font to the engine, for advances and character codes.
  void SetHostFont(const CQeltFontDict& font);
  const CQeltFontInstance& GetFontInstance() const { return instance_; }
  const CQeltTranslator& GetTranslator() const { return translator_; }

  /// Keeps 31 bytes.
  void SetFontName(std::string_view font_name);
  const std::string& name() const { return name_; }
  double tolerance() const { return tolerance_; }

  /// For a code that the font does not hold yet.
  void AddGlyph(uint32_t code, SwfGlyph glyph);
  bool HasGlyph(uint32_t code) const { return glyphs_.contains(code); }
  const SwfGlyph* FindGlyph(uint32_t code) const;
  uint32_t GetGlyphIndex(uint32_t code) const override;

  /// The scale of the glyphs and of the three metrics, which the kind of font tag decides: DefineFont3 has twenty
  /// times the resolution of the older kinds.
  float units_per_em() const { return font_code_ == TagCode::DefineFont3 ? 1024 * kTwipsPerUnit : 1024; }

  FontFlags flags;
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t leading = 0;

 private:
  bool FinishDefinition() override;

  int32_t AdvanceInUnits(const SwfGlyph& glyph) const;

  /// Also brings each glyph's index up to date.
  std::vector<const SwfGlyph*> SortGlyphs() const;

  TagCode font_code_;
  double tolerance_;
  std::string name_;
  std::unordered_map<uint32_t, SwfGlyph> glyphs_;
  mutable size_t indexed_glyphs_ = 0;
  CQeltFontDict host_font_;
  CQeltFontInstance instance_;
  CQeltTranslator translator_;
};

}  // namespace vantle
