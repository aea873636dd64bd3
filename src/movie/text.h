#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "movie/character.h"
#include "movie/font.h"
#include "movie/shape.h"

namespace vantle {

/// Glyphs of one font, size and colour, from the text's origin along its x axis.
struct SwfGlyphRun {
  using SwfGlyphEntry = TagTextRecord::Entry;

  /// The advance is in host units. A glyph that the font does not hold is left out.
  void AddGlyph(uint32_t glyph_code, float advance);

  void WriteDOMTextRun(XMLStream& xml) const;

  const SwfFont* font;
  float size;  ///< In twips.
  std::optional<FloatColor> color;
  std::vector<SwfGlyphEntry> entries;
};

/// Static text.
class SwfText final : public SwfCharacter {
 public:
  /// In host units: a text record has 16 bits of twips.
  static constexpr float kMaxSize = 3276.75;

  explicit SwfText(SwfShapeFactory& home) : SwfCharacter(home) {}

  /// The glyphs will be drawn into this shape, which is then placed in the text's stead.
  void SetCompanion(SwfShape& shape);

  /// The size is in host units. The answer is valid until the next run is made.
  SwfGlyphRun& NewGlyphRun(const SwfFont& font, float size);

  /// In host units.
  void SetBounds(const FloatRect& bounds);

  SwfObject& NewObject() override { return companion_ ? companion_->NewObject() : SwfCharacter::NewObject(); }
  void Discard() noexcept override;

  void WriteDOMText(XMLStream& xml) const;

 private:
  bool FinishDefinition() override;
  void DefineAsText();
  void DefineAsShape();

  SwfShape* companion_ = nullptr;
  IntRect bounds_ = {};
  std::vector<SwfGlyphRun> runs_;
};

}  // namespace vantle
