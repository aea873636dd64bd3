/*
 * Turns runs of glyphs into a definition, either as a text tag or, when a companion shape is set,
 * as outlines drawn into that shape. Callers add runs, glyphs and bounds in host units, which are
 * stored in twips, and FinishDefinition then picks the form. Fonts and the companion are held by
 * pointer and must outlive their use here.
 */
#include "movie/text.h"

#include <algorithm>

#include "binder/checked.h"
#include "movie/swf/numbers.h"

namespace vantle {
namespace {

TagTextRecord ToRecord(const SwfGlyphRun& run) {
  TagTextRecord record;
  record.font = run.font;
  record.font_id = run.font->id();
  record.height = Narrow<uint16_t>(Round(run.size), "text size is out of range");
  if (run.color) record.color = SwfColor::From(*run.color);
  for (const auto& entry : run.entries) Round(entry.advance);  // Throws now, rather than at every export.
  // A view of the run's vector: adding glyphs to the run after this could leave the record
  // pointing at freed memory.
  record.entries = run.entries;
  return record;
}

/// Each glyph goes where a text record would put it: at the sum of the rounded advances before it.
void DrawRun(const SwfGlyphRun& run, SwfOutline& outline) {
  const float scale = run.size * 0.975F / 1000 * (1024 / run.font->units_per_em());
  FloatMatrix matrix = ScaleMatrix(scale, scale);
  int64_t pen = 0;
  for (const auto& entry : run.entries) {
    // Only the offset changes from glyph to glyph. With advances of 10.4 twips the third glyph
    // goes at 20, not 20.8.
    matrix.tx = static_cast<float>(pen);
    // The result is used without a null check, which relies on AddGlyph having kept out glyphs
    // that the font lacks.
    run.font->FindGlyph(entry.glyph_code)->Apply(outline, matrix, run.font->tolerance());
    pen += Round(entry.advance);
  }
}

}  // namespace

void SwfGlyphRun::AddGlyph(uint32_t glyph_code, float advance) {
  if (font->HasGlyph(glyph_code)) entries.push_back({glyph_code, advance * kTwipsPerUnit});
}

void SwfText::SetCompanion(SwfShape& shape) {
  companion_ = &shape;
  // The shape's definition stays open while runs are added; DefineAsShape ends it, or Discard
  // drops it along with the text.
  shape.BeginDefinition();
}

SwfGlyphRun& SwfText::NewGlyphRun(const SwfFont& font, float size) {
  return runs_.emplace_back(SwfGlyphRun{&font, size * kTwipsPerUnit, {}, {}});
}

void SwfText::SetBounds(const FloatRect& bounds) {
  bounds_ = {ToTwips(bounds.x0), ToTwips(bounds.y0), ToTwips(bounds.x1), ToTwips(bounds.y1)};
}

void SwfText::Discard() noexcept {
  if (companion_) companion_->Discard();
  SwfCharacter::Discard();
}

bool SwfText::FinishDefinition() {
  companion_ ? DefineAsShape() : DefineAsText();
  return true;
}

void SwfText::DefineAsText() {
  // One translucent run switches the whole tag to DefineText2, whose colours all have alpha. A run
  // without a colour doesn't count.
  const bool is_translucent =
      std::ranges::any_of(runs_, [](const SwfGlyphRun& run) { return run.color && run.color->alpha < 1; });
  auto tag = NewDefinitionTag<DefineTextTag>(is_translucent ? TagCode::DefineText2 : TagCode::DefineText);
  tag->bounds = SwfRect(bounds_);
  tag->matrix = TagMatrix(kIdentityMatrix);
  // The records borrow from runs_, so no run may be added or changed once the tag is made.
  for (const SwfGlyphRun& run : runs_) tag->records.push_back(ToRecord(run));
  AddDefinitionTag(std::move(tag));
}

void SwfText::DefineAsShape() {
  SwfOutline& outline = companion_->outline();
  // Set once for the whole outline, so every run is filled with the first run's colour. Without
  // runs, the shape is still ended, with nothing drawn.
  if (!runs_.empty()) outline.SetFillStyle(SwfSolidFill{runs_.front().color.value_or(FloatColor()), FillSide::Left});
  for (const SwfGlyphRun& run : runs_) DrawRun(run, outline);
  companion_->EndDefinition();
}

}  // namespace vantle
