/*
 * Resolves paths into areas that read the same by the even-odd rule, and unites, intersects and
 * probes them. Each operation first looks for a cheap proof that nothing has to be resolved, in
 * which case an operand or its curves survive. Otherwise the paths are flattened and
 * PolygonClipper computes polygons. Union optimises both operands before it merges them, while
 * Intersect takes each by its own fill rule.
 */
#include "host/quor/path_algebra.h"

#include <iterator>
#include <utility>

#include "host/quor/polygon_clipper.h"

namespace host::quor {
namespace {

Handle Share(PathObject& path) { return Handle::Retain(path.container()); }

/// A curve lies within its control polygon and bends no more than that does, so this also proves a curved outline
/// convex.
bool IsConvex(std::span<const VantlePoint> corners) {
  // Rounding to floats leaves the two handles of a smooth join this far out of line, as the sine of their angle.
  constexpr double kStraight = 1e-3;
  // Finds the last edge that has a length, going back from the one that returns to the first
  // corner. A close repeats the start, so that returning edge is often zero and has no direction
  // to compare with.
  Point previous;
  for (size_t i = corners.size(); i > 0 && previous == Point(); --i) {
    previous = Point(corners[i % corners.size()]) - corners[i - 1];
  }
  // Level edges count as up when they run to the right, so every direction falls in just one of
  // two half turns.
  const auto points_up = [](Point edge) { return edge.y > 0 || (edge.y == 0 && edge.x > 0); };
  bool turns_left = false;
  bool turns_right = false;
  int reversals = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Point edge = Point(corners[i + 1 < corners.size() ? i + 1 : 0]) - corners[i];
    if (edge == Point()) continue;
    const double turn = Cross(previous, edge);
    // The tolerance grows with the edges: for two of length 10 in nearly the same direction, a
    // cross product up to 0.1 passes as straight. Past a right angle the dot product is negative,
    // so even an exact reversal counts as a turn.
    if (std::abs(turn) > kStraight * Dot(previous, edge)) (turn > 0 ? turns_left : turns_right) = true;
    // A square changes twice, a five-pointed star drawn in one stroke four times, though both turn
    // one way only.
    if (points_up(edge) != points_up(previous)) ++reversals;
    previous = edge;
  }
  // Turning one way only, it has gone round once if it changed between up and down just twice.
  return !(turns_left && turns_right) && reversals <= 2;
}

// True when no point can lie in two subpaths or be wound round twice, so that both fill rules
// agree and the curves may stay. False only means that this was not proved; with more than 256
// subpaths Optimize turns to the clipper instead of comparing over 32640 pairs.
bool IsConvexApart(const PathObject& path) {
  // Bounds are compared in pairs.
  constexpr size_t kMaxSubpaths = 256;
  const std::span<const Subpath> subpaths = path.subpaths();
  if (subpaths.size() > kMaxSubpaths) return false;
  for (size_t i = 0; i < subpaths.size(); ++i) {
    const Subpath& subpath = subpaths[i];
    if (!IsConvex(std::span(path.elements().points).subspan(subpath.begin, subpath.end - subpath.begin))) return false;
    for (const Subpath& earlier : subpaths.first(i)) {
      if (earlier.bounds.Overlaps(subpath.bounds)) return false;
    }
  }
  return true;
}

// A subpath that starts at the close of the one before does not pass, as it has no move of its
// own. A lone move does.
bool IsClosed(const PathElements& elements, const Subpath& subpath) {
  return elements.operations[subpath.begin] == kQuorMoveTo &&
         (elements.operations[subpath.end - 1] == kQuorClosePath ||
          Point(elements.points[subpath.begin]) == elements.points[subpath.end - 1]);
}

/// Gathers whole subpaths, curves and all, into an optimised path.
class Assembly {
 public:
  explicit Assembly(size_t point_count, size_t subpath_count) {
    elements_.points.reserve(point_count);
    elements_.operations.reserve(point_count);
    subpaths_.reserve(subpath_count);
  }

  void AddClosed(const PathElements& from, const Subpath& subpath) {
    const size_t begin = elements_.points.size();
    Copy(from, subpath.begin, subpath.end);
    // The first element may be the close of the subpath before, which means nothing once the run
    // is copied alone.
    elements_.operations[begin] = kQuorMoveTo;
    if (elements_.operations.back() != kQuorClosePath) {
      elements_.points.push_back(from.points[subpath.begin]);
      elements_.operations.push_back(kQuorClosePath);
    }
    // Closing adds only a straight line between two points already within the bounds, so these
    // still hold.
    subpaths_.push_back({begin, elements_.points.size(), subpath.bounds});
  }

  /// All of an optimised path.
  void Add(const PathObject& path) {
    // Taken before the copy, as it is what the indices of the added subpaths must be shifted by.
    const size_t offset = elements_.points.size();
    Copy(path.elements(), 0, path.elements().points.size());
    for (const Subpath& part : path.subpaths())
      subpaths_.push_back({part.begin + offset, part.end + offset, part.bounds});
  }

  // Moves the contents out, so it can be called once. The constructor takes the subpaths as they
  // are and marks the path optimised.
  Handle Finish() {
    elements_.even_odd = true;
    return Make<PathObject>(std::move(elements_), std::move(subpaths_));
  }

 private:
  void Copy(const PathElements& from, size_t begin, size_t end) {
    elements_.points.insert(elements_.points.end(), from.points.data() + begin, from.points.data() + end);
    elements_.operations.insert(elements_.operations.end(), from.operations.data() + begin,
                                from.operations.data() + end);
  }

  PathElements elements_;
  std::vector<Subpath> subpaths_;
};

// For paths whose area is already the same by the even-odd rule. If all subpaths are closed the
// path itself is marked and answered, perhaps with its nonzero flag still set, which then makes no
// difference.
Handle Closed(PathObject& path) {
  const PathElements& elements = path.elements();
  const std::span<const Subpath> subpaths = path.subpaths();
  if (std::ranges::all_of(subpaths, [&](const Subpath& subpath) { return IsClosed(elements, subpath); })) {
    path.MarkOptimized();
    return Share(path);
  }
  Assembly closed(elements.points.size() + subpaths.size(), subpaths.size());
  for (const Subpath& subpath : subpaths) closed.AddClosed(elements, subpath);
  return closed.Finish();
}

Handle UniteOptimized(const PathObject& first, const PathObject& second) {
  Assembly united(first.elements().points.size() + second.elements().points.size(),
                  first.subpaths().size() + second.subpaths().size());

  // By the even-odd rule a subpath has no say outside its own bounds, so only those near the other operand take part.
  const auto is_near = [&](const Subpath& subpath) { return subpath.bounds.Touches(second.bounds()); };
  std::vector<Subpath> nearby;
  std::ranges::copy_if(first.subpaths(), std::back_inserter(nearby), is_near);
  if (!nearby.empty()) {
    const std::vector<Polyline> subject = Flatten(first, nearby);
    const std::vector<Polyline> clip = Flatten(second);
    const PolygonClipper clipper(subject, clip);
    const Polygons merged = clipper.Unite(true);
    // Both tests are needed. Two squares that share a side have no common area, but merge from two
    // polygons into one. A U with a bar across both arms stays at two, an outline and a hole, yet
    // overlaps.
    if (merged.size() != subject.size() + clip.size() || !clipper.Intersect(true, true).empty()) {
      for (const Subpath& subpath : first.subpaths()) {
        if (!is_near(subpath)) united.AddClosed(first.elements(), subpath);
      }
      // The clipped part comes back as straight lines; the subpaths added before it keep their
      // curves.
      united.Add(PathObject(clipper.ToElements(merged)));
      return united.Finish();
    }
  }
  // Nothing meets, so the elements can stand side by side without cancelling each other.
  united.Add(first);
  united.Add(second);
  return united.Finish();
}

// Besides the bounds, the corners must not all lie on one side of the line. For the box from 0, 0
// to 2, 2 and the segment from 5, 0 to 0, 5 the products are 25, 15, 15 and 5 in size, all of one
// sign, so it passes by.
bool Cuts(Point from, Point to, const Box& box) {
  if (!Box::Between(from, to).Overlaps(box)) return false;
  const auto side = [&](double x, double y) { return Cross(to - from, Point(x, y) - from); };
  const auto [lowest, highest] =
      std::minmax({side(box.x0, box.y0), side(box.x1, box.y0), side(box.x0, box.y1), side(box.x1, box.y1)});
  return lowest <= 0 && highest >= 0;
}

// Tests the whole box of `inner`, so it can miss a shape that fits where its box does not. That
// costs only the shortcut.
bool Encloses(const PathObject& outer, const PathObject& inner) {
  return outer.bounds().Contains(inner.bounds()) && Locate(outer, inner.bounds()) == kQuorInside;
}

}  // namespace

Handle Optimize(PathObject& path) {
  if (path.is_optimized()) return Share(path);
  if (path.elements().even_odd || IsConvexApart(path)) return Closed(path);

  // The even-odd rule covers a part of what the other covers, so equal areas are the same area.
  const PolygonClipper clipper(Flatten(path), {});
  const Polygons covered = clipper.Unite(false);
  // Two squares of side 2 that overlap by 1 cover 7 by the nonzero rule and 6 by even-odd, so they
  // have to be replaced by polygons.
  if (clipper.HaveEqualAreas(covered, clipper.Unite(true))) return Closed(path);
  return Make<PathObject>(clipper.ToElements(covered));
}

// The optimised handles live until the end of the statement, which is long enough as the result
// holds copies.
Handle Union(PathObject& first, PathObject& second) {
  return UniteOptimized(Cast<PathObject>(Optimize(first)), Cast<PathObject>(Optimize(second)));
}

// Disjoint bounds give an empty path, and an operand that lies within the other is answered as it
// is, curves and fill rule included.
Handle Intersect(PathObject& first, PathObject& second) {
  if (!first.bounds().Overlaps(second.bounds())) return Make<PathObject>(PathElements{});
  if (Encloses(first, second)) return Share(second);
  if (Encloses(second, first)) return Share(first);
  const PolygonClipper clipper(Flatten(first), Flatten(second));
  return Make<PathObject>(clipper.ToElements(clipper.Intersect(first.elements().even_odd, second.elements().even_odd)));
}

// Once no edge cuts the box, all of it lies on one side of the outline and its centre can speak
// for it. The winding counts the edges to the right of the centre, rising ones as 1 and falling
// ones as -1. In an anticlockwise square only the right side counts, which gives 1.
int32_t Locate(const PathObject& path, const Box& box) {
  if (!path.bounds().Touches(box)) return kQuorOutside;
  const Point centre((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
  int winding = 0;
  for (const Polyline& polygon : Flatten(path)) {
    // Starting from the last point brings in the closing edge, so open subpaths are treated as
    // closed.
    Point from = polygon.points.back();
    for (const Point& to : polygon.points) {
      if (Cuts(from, to, box)) return kQuorCrossing;
      // A corner level with the centre counts as below it, so the two edges that meet there are
      // not both counted.
      const bool rises = to.y > centre.y;
      if (rises != (from.y > centre.y) && rises == (Cross(to - from, centre - from) > 0)) winding += rises ? 1 : -1;
      from = to;
    }
  }
  return (path.elements().even_odd ? winding % 2 : winding) != 0 ? kQuorInside : kQuorOutside;
}

}  // namespace host::quor
