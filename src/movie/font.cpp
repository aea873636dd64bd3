/*
 * Gathers glyphs by character code and, when the movie is written, turns them into the tags that
 * define one embedded font. The tag kind is fixed at construction from the movie's version, and
 * sets the scale of advances. A glyph's index is its rank among the codes held so far, which
 * SortGlyphs works out on demand and which stands until another glyph is added.
 */
#include "movie/font.h"

#include <algorithm>
#include <utility>

#include "binder/checked.h"
#include "movie/animation.h"
#include "movie/swf/numbers.h"

namespace vantle {
namespace {

TagCode FontCodeFor(uint32_t swf_version) {
  return swf_version < 3 ? TagCode::DefineFont : swf_version < 8 ? TagCode::DefineFont2 : TagCode::DefineFont3;
}

/// Layout figures only advise the player, and keep their low 16 bits.
uint16_t LowBits(int32_t value) { return static_cast<uint16_t>(value); }

}  // namespace

SwfFont::SwfFont(SwfShapeFactory& home)
    : SwfCharacter(home), font_code_(FontCodeFor(owner().swf_version())), tolerance_(owner().cubic_tolerance()) {}

void SwfFont::SetHostFont(const CQeltFontDict& font) {
  host_font_ = font;
  if (!host_font_) ThrowInvalidContainer();  // Its address names this font, and must not be used again meanwhile.
  instance_ = CQeltFontInstance(font);
  translator_ = CQeltTranslator(CQeltEncoding::NewPredefinedEncoding(kQeltCharacterEncoding), font);
}

void SwfFont::SetFontName(std::string_view font_name) {
  constexpr size_t kMaxNameLength = 31;
  // Without a NUL, find answers npos and the minimum is 31; a NUL at position 4 keeps 4 bytes.
  name_ = font_name.substr(0, std::min(font_name.find('\0'), kMaxNameLength));
}

// The checks come before the insertion, so a refused glyph leaves the font as it was. A code
// already held keeps its old glyph, since emplace does not replace.
void SwfFont::AddGlyph(uint32_t code, SwfGlyph glyph) {
  Narrow<uint16_t>(glyphs_.size() + 1, "Invalid size");
  AdvanceInUnits(glyph);  // Throws now, rather than at every export.
  glyph.EndDefinition(tolerance_);
  glyphs_.emplace(code, std::move(glyph));
}

const SwfGlyph* SwfFont::FindGlyph(uint32_t code) const {
  const auto found = glyphs_.find(code);
  return found == glyphs_.end() ? nullptr : &found->second;
}

uint32_t SwfFont::GetGlyphIndex(uint32_t code) const {
  // Glyphs are only ever added, so an equal count means current indices. With codes 65 and 67
  // held, 67 has index 1; adding 66 moves it to 2.
  if (indexed_glyphs_ != glyphs_.size()) SortGlyphs();
  return glyphs_.at(code).index_;
}

// An advance is a fraction of the em: 0.5 becomes 512 at 1024 units, or 10240 with DefineFont3.
int32_t SwfFont::AdvanceInUnits(const SwfGlyph& glyph) const { return Round(glyph.advance * double{units_per_em()}); }

std::vector<const SwfGlyph*> SwfFont::SortGlyphs() const {
  std::vector<uint32_t> codes;
  codes.reserve(glyphs_.size());
  for (const auto& [code, glyph] : glyphs_) codes.push_back(code);
  std::ranges::sort(codes);

  std::vector<const SwfGlyph*> sorted;
  sorted.reserve(codes.size());
  for (const uint32_t code : codes) {
    const SwfGlyph& glyph = glyphs_.at(code);
    glyph.index_ = static_cast<uint32_t>(sorted.size());
    sorted.push_back(&glyph);
  }
  indexed_glyphs_ = sorted.size();
  return sorted;
}

bool SwfFont::FinishDefinition() {
  auto font = NewDefinitionTag<DefineFontTag>(font_code_);
  font->description = {name_, flags, {}};
  font->layout = {LowBits(ascent), LowBits(descent), LowBits(leading), {}, {}};
  // These lists run in parallel and must keep the order of SortGlyphs, since a glyph is referred
  // to by its index.
  for (const SwfGlyph* glyph : SortGlyphs()) {
    font->glyph_shapes.push_back(glyph->GetGlyphShape());
    font->description.character_codes.push_back(glyph->character_code);
    font->layout.advances.push_back(LowBits(AdvanceInUnits(*glyph)));
    font->layout.bounds.push_back(glyph->bounds);
  }
  // The oldest kind of font is described by a tag of its own, and cannot be written without glyphs.
  const bool is_oldest = font_code_ == TagCode::DefineFont;
  // Moving the pointer into the list leaves the tag itself in place, so this reference still holds
  // for the info tag below.
  const FontDescription& description = font->description;
  std::vector<std::unique_ptr<SwfTag>> tags;
  if (!is_oldest || !glyphs_.empty()) tags.push_back(std::move(font));
  tags.push_back(NewDefinitionTag<DefineFontNameTag>(TagCode::DefineFontName));
  if (is_oldest && !glyphs_.empty()) {
    auto info = NewDefinitionTag<DefineFontInfoTag>(TagCode::DefineFontInfo);
    info->description = description;
    tags.push_back(std::move(info));
  }
  SetDefinitionTags(std::move(tags));
  return true;
}

}  // namespace vantle
