/*
 * Gives the points, boxes and affine maps that take outlines from one space to the next. A
 * Transform is built from a VantleMatrix, chained with After and applied to points or boxes. A Box
 * starts inside out, so the first Add simply takes over the other box.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "vantle/geometry.h"

/// The engine computes in doubles, where no product of a few floats overflows.
namespace host::qelt {

struct Point {
  double x = 0;
  double y = 0;
};

/// Holds no point at first.
struct Box {
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();

  bool empty() const { return x0 > x1; }

  void Add(const Box& other) {
    *this = {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
  }

  double x0 = kInfinity;
  double y0 = kInfinity;
  double x1 = -kInfinity;
  double y1 = -kInfinity;
};

struct Transform {
  static Transform Of(const VantleMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

  // A NaN or an infinity in one term carries through the sum.
  bool IsFinite() const { return std::isfinite(a + b + c + d + tx + ty); }

  Point Map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  /// The smallest box around the image of one that is not empty.
  Box MapBox(const Box& box) const {
    // Each product takes its own extreme, so a negative factor swaps the edges: with a = -2, x
    // from 1 to 3 becomes -6 to -2.
    return {std::min(a * box.x0, a * box.x1) + std::min(c * box.y0, c * box.y1) + tx,
            std::min(b * box.x0, b * box.x1) + std::min(d * box.y0, d * box.y1) + ty,
            std::max(a * box.x0, a * box.x1) + std::max(c * box.y0, c * box.y1) + tx,
            std::max(b * box.x0, b * box.x1) + std::max(d * box.y0, d * box.y1) + ty};
  }

  // Applies first, then this one: a scale by 2 after a shift of (3, 0) has its origin at (6, 0).
  Transform After(const Transform& first) const {
    const Point origin = Map({first.tx, first.ty});
    return {a * first.a + c * first.b,
            b * first.a + d * first.b,
            a * first.c + c * first.d,
            b * first.c + d * first.d,
            origin.x,
            origin.y};
  }

  Transform WithOrigin(Point origin) const { return {a, b, c, d, origin.x, origin.y}; }

  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;
};

}  // namespace host::qelt
