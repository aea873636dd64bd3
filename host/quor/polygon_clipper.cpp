#include "host/quor/polygon_clipper.h"

#include <cstdint>
#include <initializer_list>

namespace host::quor {
namespace {

/// Far finer than a float, and coarse enough for the doubles in which Clipper finds crossings.
constexpr int kGridBits = 36;

/// Clipper's time grows with the pairs of edges that lie side by side, and faster with those that meet.
constexpr int64_t kMaxNeighbours = 50'000'000;
constexpr int64_t kMaxMeetings = 20'000;

/// So few edges keep within both limits however they lie.
constexpr size_t kHarmlessEdges = 200;

struct Edge {
  Point from, to;
  Box bounds;
};

bool Straddles(const Edge& edge, const Edge& line) {
  const Point direction = line.to - line.from;
  return Cross(direction, edge.from - line.from) * Cross(direction, edge.to - line.from) <= 0;
}

void RefuseEntangled(const std::vector<Polyline>& subject, const std::vector<Polyline>& clip) {
  std::vector<Edge> edges;
  for (const auto* polygons : {&subject, &clip}) {
    for (const Polyline& polygon : *polygons) {
      Point from = polygon.points.back();
      for (const Point& to : polygon.points) {
        if (from != to) edges.push_back({from, to, Box::Between(from, to)});
        from = to;
      }
    }
  }
  std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.bounds.y0; });

  int64_t neighbours = 0;
  int64_t meetings = -std::ssize(edges);  // Each edge meets the next of its polygon.
  for (auto edge = edges.begin(); edge != edges.end(); ++edge) {
    for (auto other = edge + 1; other != edges.end() && other->bounds.y0 <= edge->bounds.y1; ++other) {
      ++neighbours;
      if (edge->bounds.Touches(other->bounds) && Straddles(*edge, *other) && Straddles(*other, *edge)) ++meetings;
    }
    if (neighbours > kMaxNeighbours || meetings > kMaxMeetings) throw std::length_error("the path is too intricate");
  }
}

double AreaOf(const Polygons& polygons) {
  double area = 0;
  for (const ClipperLib::Path& polygon : polygons) area += ClipperLib::Area(polygon);
  return area;
}

ClipperLib::PolyFillType RuleOf(bool even_odd) { return even_odd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero; }

}  // namespace

PolygonClipper::PolygonClipper(const std::vector<Polyline>& subject, const std::vector<Polyline>& clip) {
  size_t edges = 0;
  for (const auto* polygons : {&subject, &clip}) {
    for (const Polyline& polygon : *polygons) {
      edges += polygon.points.size();
      for (const Point& point : polygon.points) bounds_.Add(point);
    }
  }
  if (edges > kHarmlessEdges) RefuseEntangled(subject, clip);

  // A power of two, so that corners come back as they went in.
  int exponent = 0;
  std::frexp(bounds_.Magnitude(), &exponent);
  scale_ = std::ldexp(1.0, kGridBits - exponent);
  subject_ = ToGrid(subject);
  clip_ = ToGrid(clip);
}

Polygons PolygonClipper::ToGrid(const std::vector<Polyline>& polylines) const {
  Polygons polygons;
  for (const Polyline& polyline : polylines) {
    ClipperLib::Path& polygon = polygons.emplace_back();
    polygon.reserve(polyline.points.size());
    for (const Point& point : polyline.points) {
      polygon.emplace_back(std::llround(point.x * scale_), std::llround(point.y * scale_));
    }
  }
  return polygons;
}

Polygons PolygonClipper::Run(ClipperLib::ClipType operation, bool subject_even_odd, bool clip_even_odd) const {
  ClipperLib::Clipper clipper;
  const bool has_subject = clipper.AddPaths(subject_, ClipperLib::ptSubject, true);
  const bool has_clip = clipper.AddPaths(clip_, ClipperLib::ptClip, true);
  Polygons result;
  if ((has_subject || has_clip) &&
      !clipper.Execute(operation, result, RuleOf(subject_even_odd), RuleOf(clip_even_odd))) {
    throw std::runtime_error("the path could not be resolved");
  }
  return result;
}

bool PolygonClipper::HaveEqualAreas(const Polygons& first, const Polygons& second) const {
  // What rounding to the grid can add up to: a strip some cells wide across the whole.
  constexpr double kSlackCells = 16;
  return std::abs(AreaOf(first) - AreaOf(second)) <= kSlackCells * bounds_.Extent() * scale_;
}

PathElements PolygonClipper::ToElements(const Polygons& polygons) const {
  PathElements elements{.even_odd = true};
  std::vector<Point> corners;
  for (const ClipperLib::Path& polygon : polygons) {
    corners.clear();
    for (const ClipperLib::IntPoint& corner : polygon) {
      corners.emplace_back(static_cast<double>(corner.X) / scale_, static_cast<double>(corner.Y) / scale_);
    }
    AppendPolygon(elements, corners);
  }
  return elements;
}

}  // namespace host::quor
