/*
 * Checks the elements of a path once, when it is made, and finds its subpaths and exact bounds. A
 * failed check does not throw but is remembered, and whoever asks for subpaths or bounds gets the
 * exception. Flatten turns subpaths into polylines for the clipper and for hit tests, and
 * AppendPolygon leads back from corners to elements.
 */
#include "host/quor/path_object.h"

#include <array>
#include <utility>

namespace host::quor {
namespace {

constexpr double kHalfTwip = 0.025;
// Takes over below an extent of 50, where it equals half a twip: an extent of 10 allows 0.005.
constexpr double kRelativeFlatness = 1.0 / 2000;

/// Keeps to half a twip for curves up to some thousand units long.
constexpr double kMaxCurvePieces = 256;

using Cubic = std::array<Point, 4>;

Point PointOn(const Cubic& curve, double t) {
  const double s = 1 - t;
  return curve[0] * (s * s * s) + curve[1] * (3 * s * s * t) + curve[2] * (3 * s * t * t) + curve[3] * (t * t * t);
}

/// Takes in the points where the curve turns back along an axis. The box must hold both its ends.
void AddExtremes(Box& box, const Cubic& curve) {
  // A curve stays within the hull of its four points, so with both handles inside nothing can
  // stick out.
  if (box.Contains(curve[1]) && box.Contains(curve[2])) return;
  for (const auto axis : {&Point::x, &Point::y}) {
    // A third of the derivative is a·t² + 2b·t + c, and its roots are the turning points. For the
    // heights 0, 4, 4, 0 these are 0, -4 and 4, which gives t = 0.5 and a height of 3.
    const double a = (curve[3] - curve[0] + (curve[1] - curve[2]) * 3).*axis;
    const double b = (curve[0] - curve[1] * 2 + curve[2]).*axis;
    const double c = (curve[1] - curve[0]).*axis;
    if (b * b < a * c) continue;
    // Adding numbers of like sign loses no digits. The roots are then q / a and c / q, and the
    // second also serves when `a` is zero. The zeros that stand in for a missing root fail the
    // test below.
    const double q = -(b + std::copysign(std::sqrt(b * b - a * c), b));
    for (const double t : {a == 0 ? 0 : q / a, q == 0 ? 0 : c / q}) {
      if (t > 0 && t < 1) box.Add(PointOn(curve, t));
    }
  }
}

// Expects the start of the curve to be in `points` already. The error of n equal steps is at most
// 0.75 · bend / n², so a bend of 12 at a tolerance of 0.025 takes 19 pieces.
void AppendCurve(std::vector<Point>& points, const Cubic& curve, double tolerance) {
  const double bend = std::max(Length(curve[0] - curve[1] * 2 + curve[2]), Length(curve[1] - curve[2] * 2 + curve[3]));
  const double pieces = Confine(std::ceil(std::sqrt(0.75 * bend / tolerance)), 1.0, kMaxCurvePieces);
  for (int i = 1; i < static_cast<int>(pieces); ++i) points.push_back(PointOn(curve, i / pieces));
  // Appended as given, not computed, so that the next segment joins exactly.
  points.push_back(curve[3]);
}

}  // namespace

PathObject::PathObject(PathElements elements, std::optional<StrokeStyle> stroke)
    : elements_(std::move(elements)), stroke_(std::move(stroke)) {
  is_sound_ = Survey();
  for (const Subpath& subpath : subpaths_) bounds_.Add(subpath.bounds);
}

// Does no survey: the caller vouches that the elements are well formed and that the subpaths match
// them.
PathObject::PathObject(PathElements elements, std::vector<Subpath> subpaths)
    : elements_(std::move(elements)), subpaths_(std::move(subpaths)), is_optimized_(true) {
  for (const Subpath& subpath : subpaths_) bounds_.Add(subpath.bounds);
}

// Relies on there being as many operations as points. After a failure the subpaths are incomplete,
// which is why the accessors ask for soundness first.
bool PathObject::Survey() {
  const std::vector<VantlePoint>& points = elements_.points;
  const std::vector<uint32_t>& operations = elements_.operations;
  for (const VantlePoint& point : points) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const uint32_t operation = operations[i];
    if (operation == kQuorMoveTo) {
      subpaths_.push_back({i, i, Box::Between(points[i], points[i])});
    } else if (i == 0 || operation > kQuorClosePath) {
      // The comparison relies on the close having the highest value of the four operations.
      return false;
    } else if (operations[i - 1] == kQuorClosePath) {
      if (operation == kQuorClosePath) continue;
      // Drawing on after a close starts at the point of that close, so both subpaths share the
      // element. Move, line, line, close, line, close gives the runs 0 to 4 and 3 to 6, ends
      // excluded.
      subpaths_.push_back({i - 1, i, Box::Between(points[i - 1], points[i - 1])});
    }
    Subpath& subpath = subpaths_.back();
    if (operation == kQuorLineTo) {
      subpath.bounds.Add(points[i]);
    } else if (operation == kQuorCurveTo) {
      if (i + 2 >= points.size() || operations[i + 1] != operation || operations[i + 2] != operation) return false;
      // The end goes in first, because AddExtremes needs both ends in the box.
      subpath.bounds.Add(points[i + 2]);
      AddExtremes(subpath.bounds, {points[i - 1], points[i], points[i + 1], points[i + 2]});
      i += 2;
    }
    subpath.end = i + 1;
  }
  return true;
}

void PathObject::RequireSound() const {
  if (!is_sound_) throw std::domain_error("the path is malformed or not finite");
}

std::span<const Subpath> PathObject::subpaths() const {
  RequireSound();
  return subpaths_;
}

const Box& PathObject::bounds() const {
  RequireSound();
  return bounds_;
}

std::vector<Polyline> Flatten(const PathObject& path, std::span<const Subpath> subpaths) {
  const std::vector<VantlePoint>& points = path.elements().points;
  const std::vector<uint32_t>& operations = path.elements().operations;
  // The lower limit keeps the division in AppendCurve from meeting a zero when the path has no
  // extent.
  const double tolerance = Confine(path.bounds().Extent() * kRelativeFlatness, 1e-30, kHalfTwip);
  std::vector<Polyline> polylines;
  size_t total = 0;
  for (const Subpath& subpath : subpaths) {
    // Every polyline has at least its start, so callers may take back() without asking.
    Polyline& line = polylines.emplace_back(Polyline{{points[subpath.begin]}});
    for (size_t i = subpath.begin + 1; i < subpath.end; ++i) {
      if (operations[i] == kQuorLineTo) {
        line.points.emplace_back(points[i]);
      } else if (operations[i] == kQuorCurveTo) {
        AppendCurve(line.points, {line.points.back(), points[i], points[i + 1], points[i + 2]}, tolerance);
        i += 2;
      } else {
        // The point of a close is not added, since the polygon runs back to its start anyway.
        line.closed = true;
      }
      // Checked after each element, so the excess is never more than the pieces of one curve.
      if (total + line.points.size() > kMaxFlatPoints) throw std::length_error("the path is too intricate");
    }
    total += line.points.size();
  }
  return polylines;
}

// Fewer than three corners enclose nothing and add nothing. Otherwise n corners become n + 1
// elements, as the close repeats the first: a square takes five.
void AppendPolygon(PathElements& elements, std::span<const Point> corners) {
  if (corners.size() < 3) return;
  for (const Point& corner : corners) elements.points.push_back(Narrow(corner));
  elements.points.push_back(Narrow(corners.front()));
  elements.operations.push_back(kQuorMoveTo);
  elements.operations.insert(elements.operations.end(), corners.size() - 1, kQuorLineTo);
  elements.operations.push_back(kQuorClosePath);
}

// The stroke is left behind, and the result is surveyed afresh and not marked as optimised.
Handle Transformed(const PathObject& path, const Matrix& matrix) {
  PathElements elements = path.elements();
  for (VantlePoint& point : elements.points) point = Narrow(matrix.Map(point));
  return Make<PathObject>(std::move(elements));
}

}  // namespace host::quor
