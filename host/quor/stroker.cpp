/*
 * Turns a path and a stroke style into polygons that cover the stroke, by way of AGG. The style is
 * checked, the path is flattened into lines, and lines that AGG would drop or not close are
 * mended. Dash then cuts the lines up, and the stroke generator makes the outlines. Generate
 * drives both of AGG's generators and counts their points, which bounds the size of the result.
 */
#include "host/quor/stroker.h"

#include <agg_basics.h>
#include <agg_vcgen_dash.h>
#include <agg_vcgen_stroke.h>

#include <array>
#include <numeric>
#include <utility>

#include "host/quor/quor.h"

namespace host::quor {
namespace {

/// AGG drops the lengths beyond these.
constexpr size_t kMaxDashLengths = 32;
constexpr double kMaxDashes = 10'000;

/// AGG passes over what has no length, so a dot is given this much, as a share of the path's magnitude.
constexpr double kDotLength = 1e-9;

// The style's numbers index this table and the next, so the order matters, and Validate has to run
// before either is used.
constexpr std::array kCaps = {agg::butt_cap, agg::round_cap, agg::square_cap};
constexpr std::array kJoins = {agg::miter_join_revert, agg::round_join, agg::bevel_join};

void Validate(const StrokeStyle& style) {
  const auto is_length = [](float value) { return std::isfinite(value) && value >= 0; };
  if (!is_length(style.width)) throw std::invalid_argument("invalid line width");
  if (style.cap >= kCaps.size()) throw std::invalid_argument("unknown line cap");
  if (style.join >= kJoins.size()) throw std::invalid_argument("unknown line join");
  if (std::isnan(style.miter_limit)) throw std::invalid_argument("invalid miter limit");
  if (!style.dashes.empty() && (!std::ranges::all_of(style.dashes, is_length) || !std::isfinite(style.dash_phase))) {
    throw std::invalid_argument("invalid dashes");
  }
}

// A closed line includes the edge back to its start, and must have a point.
double LengthOf(const Polyline& line) {
  double length = line.closed ? Length(line.points.back() - line.points.front()) : 0;
  for (size_t i = 1; i < line.points.size(); ++i) length += Length(line.points[i] - line.points[i - 1]);
  return length;
}

/// Runs one of AGG's vertex generators over a line, and appends the lines that it makes.
template <class Generator>
void Generate(Generator& generator, const Polyline& line, std::vector<Polyline>& made, size_t& points_made) {
  generator.remove_all();
  unsigned command = agg::path_cmd_move_to;
  for (const Point& point : line.points) {
    // The first vertex goes in as a move and the exchange makes the rest lines.
    generator.add_vertex(point.x, point.y, std::exchange(command, agg::path_cmd_line_to));
  }
  if (line.closed) generator.add_vertex(0, 0, unsigned{agg::path_cmd_end_poly} | agg::path_flags_close);

  generator.rewind(0);
  for (Point point; !agg::is_stop(command = generator.vertex(&point.x, &point.y));) {
    if (!agg::is_vertex(command)) continue;
    // The caller keeps the count from line to line, so the limit holds for all of them together.
    if (++points_made > kMaxFlatPoints) throw std::length_error("the stroke is too intricate");
    if (agg::is_move_to(command) || made.empty()) made.emplace_back();
    made.back().points.push_back(point);
  }
}

std::vector<Polyline> Dash(std::vector<Polyline> lines, const StrokeStyle& style, double dot_length) {
  std::vector<double> lengths(style.dashes.begin(), style.dashes.end());
  // An odd list is used twice, so dashes and gaps swap roles the second time: 3 1 2 becomes 3 1 2
  // 3 1 2.
  if (lengths.size() % 2 != 0) lengths.insert(lengths.end(), style.dashes.begin(), style.dashes.end());
  const double period = std::accumulate(lengths.begin(), lengths.end(), 0.0);
  // No dashes, or only lengths of 0, mean a solid line. Returning here also avoids dividing by 0
  // below.
  if (period == 0) return lines;

  double total = 0;
  for (const Polyline& line : lines) total += LengthOf(line);
  // Estimates how many lengths will be laid out, gaps included, hence twice the limit. A line of
  // 1000 with dashes 3 2 has 200 periods of two lengths, which is 400.
  if (lengths.size() > kMaxDashLengths || total / period * static_cast<double>(lengths.size()) > 2 * kMaxDashes) {
    throw std::length_error("too many dashes");
  }

  agg::vcgen_dash dasher;
  for (size_t i = 0; i < lengths.size(); i += 2) {
    // With round or square caps a dash of length 0 shows as a dot. What it gains is taken from the
    // gap after it, so the period stays the same. Butt caps would show nothing.
    const double shortfall = style.cap == kQuorButtCap ? 0 : std::max(0.0, dot_length - lengths[i]);
    dasher.add_dash(lengths[i] + shortfall, std::max(0.0, lengths[i + 1] - shortfall));
  }
  const double phase = std::fmod(double{style.dash_phase}, period);
  // fmod keeps the sign, so a phase of -3 in a period of 10 starts at 7.
  dasher.dash_start(phase < 0 ? phase + period : phase);

  std::vector<Polyline> dashes;
  size_t points = 0;
  for (const Polyline& line : lines) Generate(dasher, line, dashes, points);
  return dashes;
}

}  // namespace

Handle StrokeOutline(const PathObject& path, const StrokeStyle& style) {
  Validate(style);
  if (style.width == 0) return Make<PathObject>(PathElements{});

  // Scaling with the path keeps the dot from being lost in rounding when it is added to a large
  // coordinate.
  const double dot_length = kDotLength * std::max(1.0, path.bounds().Magnitude());
  std::vector<Polyline> lines = Flatten(path);
  for (Polyline& line : lines) {
    const Point start = line.points.front();
    // Settled before the next line can remove a point. A lone point counts as drawn only if its
    // line was closed.
    const bool is_drawn = line.closed || line.points.size() > 1;
    // Closing supplies the edge back to the start, so a repeated start point is not needed.
    if (line.closed && line.points.size() > 1 && line.points.back() == start) line.points.pop_back();
    if (is_drawn && style.cap != kQuorButtCap && LengthOf(line) == 0) {
      line = {{start, start + Point(dot_length, 0)}};
    } else if (line.closed && line.points.size() == 2) {
      // AGG would not close so few points.
      line.points.push_back((start + line.points.back()) * 0.5);
    }
  }

  const double width = style.width;
  agg::vcgen_stroke stroker;
  stroker.width(width);
  stroker.line_cap(kCaps[style.cap]);
  stroker.line_join(kJoins[style.join]);
  // The limit is raised to at least 1.
  stroker.miter_limit(std::max(1.0F, style.miter_limit));
  stroker.inner_join(agg::inner_jag);
  // AGG's arcs stray by an eighth of a unit at scale 1. These limits give a circle from 45 to 160 sides.
  stroker.approximation_scale(0.125 / std::clamp(0.025, width / 10'000, width / 800));

  std::vector<Polyline> polygons;
  size_t points = 0;
  // Without dashes the lines come through unchanged, and closed ones are still closed when they
  // are stroked.
  for (const Polyline& line : Dash(std::move(lines), style, dot_length)) Generate(stroker, line, polygons, points);
  PathElements outline;
  for (const Polyline& polygon : polygons) AppendPolygon(outline, polygon.points);
  return Make<PathObject>(std::move(outline));
}

}  // namespace host::quor
