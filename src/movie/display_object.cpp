#include "movie/display_object.h"

#include <cmath>

#include "hostclients/sine_cosine.h"
#include "movie/swf/numbers.h"

namespace vantle {

TagMatrix SwfObject::Transformation::ToMatrix() const {
  // In f32, towards zero, as placements always have it. Every translation that SWF cannot hold gets one message.
  const auto twips = [](double units) {
    if (std::abs(RequireFinite(units)) >= kTwipsLimit) throw VarnException("coordinate is out of range");
    return static_cast<float>(RequirePosition(static_cast<int64_t>(static_cast<float>(units) * kTwipsPerUnit)));
  };
  const SineCosine turned = SineAndCosine(rotation);
  const auto cosine = static_cast<float>(turned.cosine);
  const auto sine = static_cast<float>(turned.sine);
  const FloatMatrix matrix = ConcatMatrix(ScaleMatrix(static_cast<float>(scale_x), static_cast<float>(scale_y)),
                                          {cosine, sine, -sine, cosine, twips(x), twips(y)});
  return {matrix, scale_x != 1 || scale_y != 1 || rotation != 0, rotation != 0};
}

void SwfObject::SetTransformation(const Transformation& transformation) {
  // An explicit matrix is for good, and no placement will use the transformation: there is nothing to refuse.
  if (!explicit_matrix_) transformation.ToMatrix();  // Throws if it does not fit.
  transformation_ = transformation;
}

void SwfObject::Scale(float x, float y) {
  if (x == 1 && y == 1) return;
  Transformation scaled = transformation_;
  scaled.scale_x *= x;
  scaled.scale_y *= y;
  SetTransformation(scaled);
  was_reshaped_ = true;
}

void SwfObject::Skew(float x, float y) { was_reshaped_ |= x != 0 || y != 0; }

void SwfObject::Rotate(float radians) {
  if (radians == 0) return;
  Transformation rotated = transformation_;
  rotated.rotation += radians;
  SetTransformation(rotated);
  was_reshaped_ = true;
}

void SwfObject::Translate(float dx, float dy) {
  if (dx == 0 && dy == 0) return;
  Transformation moved = transformation_;
  moved.x += dx;
  moved.y += dy;
  SetTransformation(moved);
}

std::optional<TagMatrix> SwfObject::PlacementMatrix() const {
  if (explicit_matrix_) return explicit_matrix_;
  const bool is_translated = transformation_.x != 0 || transformation_.y != 0;
  return was_reshaped_ || is_translated ? std::optional(transformation_.ToMatrix()) : std::nullopt;
}

}  // namespace vantle
