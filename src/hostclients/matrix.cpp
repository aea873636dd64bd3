#include "hostclients/matrix.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "hostclients/sine_cosine.h"

namespace vantle {
namespace {

float Determinant(const FloatMatrix& m) { return m.a * m.d - m.b * m.c; }

}  // namespace

bool IsMatrixInvertible(const FloatMatrix& m) {
  const float determinant = std::abs(Determinant(m));
  if (determinant >= 1) return true;
  const float limit = determinant * std::numeric_limits<float>::max();
  return limit > std::abs(m.a) && limit > std::abs(m.b) && limit > std::abs(m.c) && limit > std::abs(m.d);
}

bool IsIdentityMatrix(const FloatMatrix& m) {
  const auto is_zero = [](float term) { return std::abs(term) < 0x1p-19F; };
  return is_zero(m.a - 1) && is_zero(m.b) && is_zero(m.c) && is_zero(m.d - 1) && is_zero(m.tx) && is_zero(m.ty);
}

FloatMatrix RotateMatrix(const FloatMatrix& matrix, float degrees) {
  const SineCosine turned = SineAndCosine(degrees * (std::numbers::pi / 180));
  const auto cosine = static_cast<float>(turned.cosine);
  const auto sine = static_cast<float>(turned.sine);
  return ConcatMatrix({cosine, sine, -sine, cosine, 0, 0}, matrix);
}

FloatMatrix InvertMatrix(const FloatMatrix& m) {
  if (!IsMatrixInvertible(m)) return kIdentityMatrix;
  const float determinant = Determinant(m);
  const float k = 1 / determinant;
  // Below 1 / FLT_MAX a determinant has no finite reciprocal, though the test above keeps each term / determinant
  // finite.
  const auto scaled = [&](float term) { return std::isfinite(k) ? term * k : term / determinant; };
  FloatMatrix inverse = {scaled(m.d), -scaled(m.b), -scaled(m.c), scaled(m.a), 0, 0};
  inverse.tx = -(m.tx * inverse.a) - m.ty * inverse.c;
  inverse.ty = -(m.tx * inverse.b) - m.ty * inverse.d;
  return inverse;
}

FloatMatrix ConcatMatrix(const FloatMatrix& first, const FloatMatrix& second) {
  const FloatPoint x_axis = MapVector({first.a, first.b}, second);
  const FloatPoint y_axis = MapVector({first.c, first.d}, second);
  const FloatPoint origin = MapPoint({first.tx, first.ty}, second);
  return {x_axis.x, x_axis.y, y_axis.x, y_axis.y, origin.x, origin.y};
}

}  // namespace vantle
