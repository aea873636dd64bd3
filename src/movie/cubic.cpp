/*
 * Replaces a cubic curve by a line or a run of quadratic curves drawn on an outline. appendCubic
 * starts from the outline's pen and settles the straight cases; approximateCubic then classifies
 * the curve, takes a first piece count from its class, adjusts that count to the estimated error,
 * and has emitQuadPieces split the cubic at equal parameter steps. The geometry stays in doubles,
 * and points are rounded to whole twips as they are drawn.
 */
#include "movie/cubic.h"

#include <algorithm>
#include <cmath>

#include "movie/swf/numbers.h"

namespace vantle {
namespace {

constexpr int kMaxPieces = 24;

/// How far a control point may be from the chord of a cubic that counts as flat, in twips.
constexpr double kFlatness = 0.25;

/// Below this share of the largest, a term counts as nothing when a cubic is classified.
constexpr double kNegligible = 0.01;

ExactPoint operator+(ExactPoint p, ExactPoint q) { return {p.x + q.x, p.y + q.y}; }
ExactPoint operator-(ExactPoint p, ExactPoint q) { return {p.x - q.x, p.y - q.y}; }
ExactPoint operator*(double k, ExactPoint p) { return {k * p.x, k * p.y}; }
bool operator==(ExactPoint p, ExactPoint q) { return p.x == q.x && p.y == q.y; }
double Cross(ExactPoint p, ExactPoint q) { return p.x * q.y - p.y * q.x; }
double MaxNorm(ExactPoint p) { return std::max(std::abs(p.x), std::abs(p.y)); }
TwipPoint Rounded(ExactPoint p) { return {Round(p.x), Round(p.y)}; }

struct Cubic {
  ExactPoint p0, p1, p2, p3;

  ExactPoint chord() const { return p3 - p0; }

  /// The distance of each control point from the chord, times the chord's length. The sign gives the side.
  double first_offset() const { return Cross(p1 - p0, chord()); }
  double second_offset() const { return Cross(p2 - p0, chord()); }
  double largest_offset() const { return std::max(std::abs(first_offset()), std::abs(second_offset())); }

  /// The blossom at (s, s, t).
  ExactPoint Blossom(double s, double t) const {
    // Equal arguments give the curve's point at that parameter. For the piece from a to b, the
    // arguments (a, b) and (b, a) give its two inner control points.
    return (1 - s) * (1 - s) * (1 - t) * p0 + (1 - s) * (2 * s + t - 3 * s * t) * p1 +
           s * (2 * t + s - 3 * s * t) * p2 + s * s * t * p3;
  }
};

enum class CubicClass { Flat, QuadraticLike, Cusp, Inflected, Loop, Other };

bool isDegenerateCubic(ExactPoint start, ExactPoint control, ExactPoint end) {
  if (Rounded(start) == Rounded(end)) return Rounded(control) == Rounded(start);
  return (start.x - control.x) * (start.y - end.y) == (start.y - control.y) * (start.x - end.x);
}

bool IsFlat(const Cubic& c) {
  constexpr double kShortChord = kFlatness / 4;
  if (c.p0 == c.p1 && c.p2 == c.p3) return true;
  const double extent = MaxNorm(c.chord());
  // The offsets include the chord's length, which extent never exceeds: a chord of (30, 40) has
  // length 50 and extent 40, so the distance allowed is 0.2.
  if (extent > kShortChord) return c.largest_offset() <= kFlatness * extent;
  // On so short a chord the offsets nearly vanish wherever the control points are, so their
  // distance from the far ends decides.
  return MaxNorm(c.p2 - c.p0) <= kShortChord && MaxNorm(c.p1 - c.p3) <= kShortChord;
}

bool isQuadraticLike(const Cubic& c) {
  const auto holds = [](double v0, double v1, double v2, double v3) {
    return 0.005 * kNegligible * (std::abs(v0) + std::abs(v1) + std::abs(v2) + std::abs(v3)) >
           3 * (v2 - v1) - (v3 - v0);
  };
  return holds(c.p0.x, c.p1.x, c.p2.x, c.p3.x) && holds(c.p0.y, c.p1.y, c.p2.y, c.p3.y);
}

CubicClass classifyCubic(const Cubic& cubic) {
  if (IsFlat(cubic)) return CubicClass::Flat;
  if (isQuadraticLike(cubic)) return CubicClass::QuadraticLike;

  // The inflections are the roots of a quadratic with these coefficients.
  const ExactPoint linear = 3 * (cubic.p1 - cubic.p0);
  const ExactPoint square = 3 * (cubic.p0 - 2 * cubic.p1 + cubic.p2);
  const ExactPoint cube = 3 * (cubic.p1 - cubic.p2) + cubic.chord();
  const double a = Cross(square, cube);
  const double b = Cross(cube, linear);
  const double c = Cross(linear, square);
  const double epsilon = 2 * kNegligible * std::max({std::abs(a), std::abs(b), std::abs(c)});
  // Inflections solve 3a t^2 - 3b t + c = 0, and this is a third of its discriminant. The cubic
  // (0, 0), (0, 100), (100, 0), (100, 100) gives a = 0, b = -60000 and c = -90000, so it is
  // Inflected, with its inflection at t = 0.5.
  const double discriminant = 3 * b * b - 4 * a * c;
  if (std::abs(a) <= epsilon && std::abs(b) <= epsilon && std::abs(c) > epsilon) return CubicClass::QuadraticLike;
  if (discriminant > epsilon && std::abs(c) > epsilon) return CubicClass::Inflected;
  if (std::abs(discriminant) < epsilon) return CubicClass::Cusp;
  return discriminant < -epsilon && std::abs(a) > epsilon ? CubicClass::Loop : CubicClass::Other;
}

int InitialPieces(CubicClass kind) {
  switch (kind) {
    case CubicClass::QuadraticLike: return 2;
    case CubicClass::Flat:
    case CubicClass::Cusp: return 4;
    case CubicClass::Inflected: return 5;
    case CubicClass::Loop: return 6;
    default: return 8;
  }
}

// The vector is the cubic's third-degree coefficient, which is zero when one quadratic curve can
// match it exactly.
double singleQuadError(const Cubic& c) { return 0.06804531067609787 * MaxNorm(c.p3 - 3 * c.p2 + 3 * c.p1 - c.p0); }

double piecesError(double single_error, int pieces) { return single_error / (pieces * pieces * pieces); }

void emitSingleQuad(SwfOutline& outline, const Cubic& c) {
  // The control point averages (3 * p1 - p0) / 2 and (3 * p2 - p3) / 2, which coincide when the
  // cubic is really a quadratic.
  outline.QuadTo(Rounded(0.75 * (c.p1 + c.p2) - 0.25 * (c.p0 + c.p3)), Rounded(c.p3));
}

void emitQuadPieces(SwfOutline& outline, const Cubic& cubic, int pieces) {
  if (pieces < 2) return emitSingleQuad(outline, cubic);
  ExactPoint start = cubic.p0;
  for (int i = 1; i <= pieces; ++i) {
    const double from = static_cast<double>(i - 1) / pieces;
    const double to = static_cast<double>(i) / pieces;
    const ExactPoint end = cubic.Blossom(to, to);
    emitSingleQuad(outline, {start, cubic.Blossom(from, to), cubic.Blossom(to, from), end});
    start = end;
  }
}

void approximateCubic(SwfOutline& outline, const Cubic& cubic, double tolerance) {
  const CubicClass kind = classifyCubic(cubic);
  const double chord = std::sqrt(cubic.chord().x * cubic.chord().x + cubic.chord().y * cubic.chord().y);
  const double error = singleQuadError(cubic);
  bool may_step_down = chord >= 10 * tolerance;
  if (kind == CubicClass::Flat) {
    if (std::min(kFlatness, tolerance) * chord >= cubic.largest_offset()) return outline.LineTo(Rounded(cubic.p3));
    // Control points on opposite sides of the chord make an S, which keeps at least its first
    // count.
    may_step_down &= cubic.first_offset() * cubic.second_offset() > 0;
  }
  if (kind == CubicClass::QuadraticLike && tolerance >= error) return emitSingleQuad(outline, cubic);

  // Too coarse a count doubles, up to 24; a needlessly fine one drops while one piece fewer still
  // errs by a tenth of the tolerance at most. With an error of 27.2 and 5 pieces, a tolerance of
  // 0.1 leads to 10 pieces, since 27.2 / 125 = 0.22 is too much and 27.2 / 1000 = 0.027 is not.
  int pieces = InitialPieces(kind);
  while (pieces < kMaxPieces && tolerance <= piecesError(error, pieces)) pieces = std::min(2 * pieces, kMaxPieces);
  while (may_step_down && pieces > 1 && 10 * piecesError(error, pieces - 1) <= tolerance) --pieces;
  emitQuadPieces(outline, cubic, pieces);
}

}  // namespace

void appendCubic(SwfOutline& outline, ExactPoint first, ExactPoint second, ExactPoint end, double tolerance) {
  const ExactPoint start = {static_cast<double>(outline.pen().x), static_cast<double>(outline.pen().y)};
  if (isDegenerateCubic(start, first, end) && isDegenerateCubic(start, second, end))
    return outline.LineTo(Rounded(end));
  approximateCubic(outline, {start, first, second, end}, tolerance);
}

}  // namespace vantle
