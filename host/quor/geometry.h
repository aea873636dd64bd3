#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "vantle/geometry.h"

// The library computes in doubles, in which products of the floats that it is given cannot overflow.
namespace host::quor {

struct Point {
  double x = 0, y = 0;

  Point() = default;
  Point(double at_x, double at_y) : x(at_x), y(at_y) {}
  Point(VantlePoint point) : x(point.x), y(point.y) {}

  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
  friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
};

inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double Length(Point a) { return std::sqrt(Dot(a, a)); }

/// Starts out empty.
struct Box {
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double x0 = kInfinity, y0 = kInfinity, x1 = -kInfinity, y1 = -kInfinity;

  static Box Between(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  void Add(const Box& other) {
    *this = {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
  }
  void Add(Point point) { Add(Box{point.x, point.y, point.x, point.y}); }

  bool IsEmpty() const { return x0 > x1; }
  bool Contains(Point point) const { return x0 <= point.x && point.x <= x1 && y0 <= point.y && point.y <= y1; }
  bool Contains(const Box& other) const { return x0 <= other.x0 && other.x1 <= x1 && y0 <= other.y0 && other.y1 <= y1; }

  /// Boxes that share only some of their border touch, and do not overlap.
  bool Touches(const Box& other) const { return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1; }
  bool Overlaps(const Box& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }

  /// The longer side, and the largest coordinate without its sign.
  double Extent() const { return IsEmpty() ? 0 : std::max(x1 - x0, y1 - y0); }
  double Magnitude() const { return IsEmpty() ? 0 : std::max({-x0, -y0, x1, y1}); }
};

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix Of(const VantleMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

  /// The identity for null.
  static Matrix Of(const VantleMatrix* m) { return m ? Of(*m) : Matrix{}; }

  Point Map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  Matrix Then(const Matrix& m) const {
    const Point origin = m.Map({tx, ty});
    return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d, origin.x, origin.y};
  }

  Matrix Inverse() const {
    const double det = a * d - b * c;
    if (!std::isnormal(det) || !std::isfinite(tx + ty)) throw std::domain_error("the matrix has no inverse");
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
};

/// Throws for what no finite float can hold.
inline float Narrow(double value) {
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) throw std::range_error("a coordinate is out of range");
  return static_cast<float>(value);
}

inline VantlePoint Narrow(Point point) { return {Narrow(point.x), Narrow(point.y)}; }

/// Like std::clamp, but what is not a number becomes `low`.
template <class T>
T Confine(T value, T low, T high) {
  return value > low ? std::min(value, high) : low;
}

}  // namespace host::quor
