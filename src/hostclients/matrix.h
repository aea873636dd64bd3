#pragma once

#include <algorithm>
#include <cmath>

#include "vantle/geometry.h"

namespace vantle {

using FloatMatrix = VantleMatrix;
using FloatPoint = VantlePoint;
using FloatRect = VantleRect;
using IntRect = VantleIntRect;

inline constexpr FloatMatrix kIdentityMatrix = {1, 0, 0, 1, 0, 0};

constexpr FloatMatrix TranslationMatrix(float tx, float ty) { return {1, 0, 0, 1, tx, ty}; }
constexpr FloatMatrix ScaleMatrix(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
constexpr FloatMatrix LinearPart(const FloatMatrix& m) { return {m.a, m.b, m.c, m.d, 0, 0}; }

/// The host says "the identity" with null.
constexpr FloatMatrix MatrixOrIdentity(const FloatMatrix* matrix) { return matrix ? *matrix : kIdentityMatrix; }

constexpr bool AreEqual(const FloatMatrix& m, const FloatMatrix& n) {
  return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

constexpr bool AreEqual(FloatPoint p, FloatPoint q) { return p.x == q.x && p.y == q.y; }

constexpr FloatPoint MapVector(FloatPoint v, const FloatMatrix& m) {
  return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

constexpr FloatPoint MapPoint(FloatPoint p, const FloatMatrix& m) {
  const FloatPoint v = MapVector(p, m);
  return {v.x + m.tx, v.y + m.ty};
}

constexpr FloatRect ToFloatRect(const IntRect& r) {
  return {static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1), static_cast<float>(r.y1)};
}

/// With the lesser corner first.
constexpr FloatRect Normalized(const FloatRect& r) {
  return {std::min(r.x0, r.x1), std::min(r.y0, r.y1), std::max(r.x0, r.x1), std::max(r.y0, r.y1)};
}

constexpr bool IsAllZero(const FloatRect& r) { return r.x0 == 0 && r.y0 == 0 && r.x1 == 0 && r.y1 == 0; }

/// The smallest rectangle that holds both.
template <class Rect>
constexpr Rect UnionOf(const Rect& r, const Rect& s) {
  return {std::min(r.x0, s.x0), std::min(r.y0, s.y0), std::max(r.x1, s.x1), std::max(r.y1, s.y1)};
}

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

/// How much a matrix stretches the x axis and the y axis.
inline float XScale(const FloatMatrix& m) { return Length(m.a, m.b); }
inline float YScale(const FloatMatrix& m) { return Length(m.c, m.d); }

/// Whether the inverse has finite terms.
bool IsMatrixInvertible(const FloatMatrix& matrix);

/// Whether every term is within 2^-19 of the identity's.
bool IsIdentityMatrix(const FloatMatrix& matrix);

/// The rotation, then the matrix.
FloatMatrix RotateMatrix(const FloatMatrix& matrix, float degrees);

/// The identity for a matrix that is not invertible.
FloatMatrix InvertMatrix(const FloatMatrix& matrix);

/// `first`, then `second`.
FloatMatrix ConcatMatrix(const FloatMatrix& first, const FloatMatrix& second);

}  // namespace vantle
