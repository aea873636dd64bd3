/*
 * Turns fills and strokes given in host units into the style records of a shape tag. The matrices
 * arrive here with their translation already in twips, so only their linear part is still scaled
 * when a fill is applied.
 */
#include "movie/styles.h"

#include <algorithm>

#include "binder/checked.h"
#include "movie/swf/numbers.h"

namespace vantle {
namespace {

/// The square that SWF defines its gradients in, in twips.
constexpr float kGradientSquare = 32768;

// The scaling is concatenated ahead of the matrix, which leaves the translation alone.
FloatMatrix WithLinearPartScaled(const FloatMatrix& matrix, float factor) {
  return ConcatMatrix(ScaleMatrix(factor, factor), matrix);
}

}  // namespace

void SwfSolidFill::ApplyFill(TagShape& target) const { target.AddFillStyle(TagSolidFill{SwfColor::From(color)}, side); }

void SwfBitmapFill::ApplyFill(TagShape& target) const {
  target.AddFillStyle(TagTiledBitmapFill{bitmap_id_, TagMatrix(WithLinearPartScaled(matrix_, kTwipsPerUnit))},
                      FillSide::Right);
}

SwfGradientFill SwfGradientFill::Linear(const FloatMatrix& matrix) {
  return {GradientType::Linear, WithTranslationInTwips(matrix), 0};
}

SwfGradientFill SwfGradientFill::Radial(const FloatMatrix& matrix, float focal_point) {
  // ApplyFill maps the gradient square to a width of one unit, from -1/2 to 1/2. Doubling
  // stretches that to -1 to 1, the unit circle.
  return {focal_point == 0 ? GradientType::Radial : GradientType::Focal,
          WithLinearPartScaled(WithTranslationInTwips(matrix), 2), focal_point};
}

void SwfGradientFill::AddStop(const FloatColor& color, uint8_t ratio) {
  if (stops_.size() == TagGradientFill::kMaxStops) return;
  // Needs stops_ sorted and keeps it so: 128 added to 0, 128, 255 lands at index 2, behind its
  // equal.
  stops_.insert(std::ranges::upper_bound(stops_, ratio, {}, &TagGradient::ratio), {ratio, SwfColor::From(color)});
}

void SwfGradientFill::ApplyFill(TagShape& target) const {
  if (stops_.empty()) return;
  const TagMatrix matrix(WithLinearPartScaled(matrix_, kTwipsPerUnit / kGradientSquare));
  target.AddFillStyle(TagGradientFill{type_, matrix, stops_, focal_point_}, FillSide::Right);
}

void SwfStrokeStyle::EmitLineStyle(TagShape& target, bool for_shape4) const {
  constexpr float kOneTwip = 0.05F;
  // A positive width is raised to at least one twip, so 0.01 counts as 0.05, while 0 stays 0.
  const auto twips =
      Narrow<uint16_t>(ToTwips(width > 0 ? std::max(width, kOneTwip) : width), "line width is out of range");
  if (for_shape4) {
    target.AddLineStyle(TagLineStyle2{twips, SwfColor::From(color), cap, join, miter_limit, closed});
  } else {
    target.AddLineStyle(TagLineStyle{twips, SwfColor::From(color)});
  }
}

}  // namespace vantle
