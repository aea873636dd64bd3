/*
 * Builds a shape character from drawing calls in host units. Points are converted to twips on the
 * way into the current outline, and nothing is encoded until FinishDefinition, which runs through
 * the outlines in order, puts their styles and records into one body and stores that with the
 * bounds in the definition tag. The subclasses differ in the tag they ask for, in edge bounds and
 * in preset styles.
 */
#include "movie/shape.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "movie/animation.h"
#include "movie/cubic.h"
#include "movie/swf/numbers.h"

namespace vantle {
namespace {

TwipPoint ToTwipPoint(FloatPoint point) { return {ToTwips(point.x), ToTwips(point.y)}; }

// Rounds as ToTwipPoint does, so that curves and lines given the same point meet, but answers
// doubles for the arithmetic on the cubic.
ExactPoint ToWholeTwips(FloatPoint point) {
  return {static_cast<double>(ToTwips(point.x)), static_cast<double>(ToTwips(point.y))};
}

IntRect ToTwipRect(double x0, double y0, double x1, double y1) {
  const auto twips = [](double units) { return Round(units * kTwipsPerUnit); };
  return {twips(x0), twips(y0), twips(x1), twips(y1)};
}

/// Each side that lies outside the bounds moved onto them.
IntRect Within(const IntRect& rect, const IntRect& bounds) {
  const auto between = [](int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); };
  return {between(rect.x0, bounds.x0, bounds.x1), between(rect.y0, bounds.y0, bounds.y1),
          between(rect.x1, bounds.x0, bounds.x1), between(rect.y1, bounds.y0, bounds.y1)};
}

TagCode PlainShapeCode(const SwfAnimation& animation) {
  return animation.settings.export_flags & kVantleExportPlainShapes ? TagCode::DefineShape : TagCode::DefineShape3;
}

}  // namespace

SwfShape::SwfShape(SwfShapeFactory& home) : SwfShape(home, PlainShapeCode(home.animation())) {}

SwfShape::SwfShape(SwfShapeFactory& home, TagCode code)
    : SwfCharacter(home), tolerance_(owner().cubic_tolerance()), outlines_(1) {
  // The marker is added first and so comes before the shape's tag among the definition tags.
  if (owner().settings.export_flags & kVantleExportPostScriptPaths) {
    AddDefinitionTag(CreateTag(TagCode::PathsArePostScript));
  }
  tag_ = &AddDefinitionTag(NewDefinitionTag<DefineShapeTag>(code));
}

void SwfShape::MoveTo(FloatPoint point) { outline().MoveTo(ToTwipPoint(point)); }

void SwfShape::LineTo(FloatPoint point) { outline().LineTo(ToTwipPoint(point)); }

void SwfShape::CubicTo(FloatPoint first, FloatPoint second, FloatPoint end) {
  // Uses the tolerance copied when the shape was made, so changing the animation's setting later
  // affects only new shapes.
  appendCubic(outline(), ToWholeTwips(first), ToWholeTwips(second), ToWholeTwips(end), tolerance_);
}

void SwfShape::SetBounds(const FloatRect& bounds) {
  // A side at 0.2 goes down to 0 and one at 10.1 goes up to 11 units.
  bounds_ = ToTwipRect(std::floor(bounds.x0), std::floor(bounds.y0), std::ceil(bounds.x1), std::ceil(bounds.y1));
}

IntRect SwfShape::Bounds() const {
  if (bounds_) return *bounds_;
  IntRect all = {};
  for (const SwfOutline& outline : outlines_) all = UnionOf(all, outline.bounds());
  return all;
}

bool SwfShape::FinishDefinition() {
  TagShape body(tag_->styles());
  for (SwfOutline& outline : outlines_) {
    // The first outline uses the tag's own style tables; each later one starts new tables.
    if (&outline != &outlines_.front()) body.AddNewStyles();
    outline.EmitRecords(body, tag_->code() == TagCode::DefineShape4);
    outline.ShrinkToFit();
  }
  if (outlines_.capacity() > outlines_.size()) {  // shrink_to_fit would swallow a failure of the host's memory.
    outlines_ = std::vector(std::move_iterator(outlines_.begin()), std::move_iterator(outlines_.end()));
  }
  // New style tables and long ones came with DefineShape2, which still has colours without alpha.
  if (tag_->code() == TagCode::DefineShape && body.NeedsDefineShape2()) {
    // The lines below write through tag_, so it has to follow the replacement.
    tag_ = &ReplaceDefinitionTag(*tag_, NewDefinitionTag<DefineShapeTag>(TagCode::DefineShape2));
  }
  tag_->bounds = SwfRect(Bounds());
  tag_->body = std::move(body).Finish();
  return true;
}

void SwfShape2::SetEdgeBounds(const FloatRect& bounds) {
  // Rounded to twips and not outwards to whole units, unlike the shape's bounds.
  edge_bounds_ = ToTwipRect(bounds.x0, bounds.y0, bounds.x1, bounds.y1);
}

// SWF has the edges inside the shape, whose bounds also hold the strokes' widths. A shape of fills alone, which has no
// edge bounds of its own, has the same bounds for both.
bool SwfShape2::FinishDefinition() {
  const IntRect bounds = Bounds();
  // Edges of 0 to 120 in bounds of 0 to 100 are cut to 0 to 100.
  static_cast<DefineShapeTag4*>(tag_)->edge_bounds = SwfRect(edge_bounds_ ? Within(*edge_bounds_, bounds) : bounds);
  return SwfShape::FinishDefinition();
}

SwfClippingShape::SwfClippingShape(SwfShapeFactory& home) : SwfShape(home) {
  // These styles go to the first outline only; one added by NewOutline starts without them.
  outline().SetFillStyle(SwfSolidFill{{1, 0, 0, 1}});
  outline().NewPath(SwfStrokeStyle{.color = {0, 0, 0, 1}, .width = 0.05F});
}

}  // namespace vantle
