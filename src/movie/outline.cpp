/*
 * Collects the pen's steps in whole twips and later turns them into shape records. MoveTo, LineTo,
 * QuadTo and ClosePath all end in AddSegment, which opens a path if there is none, advances the
 * pen and widens the bounds. EmitRecords replays the stored segments with a pen of its own, so it
 * changes nothing in the outline.
 */
#include "movie/outline.h"

#include <algorithm>
#include <cmath>

#include "movie/swf/numbers.h"

namespace vantle {
namespace {

/// Whether the anchor is less than a twip from the line through the pen and the control point.
bool IsFlat(TwipPoint pen, TwipPoint control, TwipPoint anchor) {
  // Doubles keep the differences and products from overflowing the coordinates' integer type. The
  // cross product divided by the length of u is the anchor's distance from the line, and comparing
  // squares spares the root. With the pen at (0,0), the control at (100,0) and the anchor at
  // (200,1), 10000 < 10000 fails and the curve stays; an anchor at (200,0) gives 0 and is flat.
  const double ux = double{1} * pen.x - control.x;
  const double uy = double{1} * pen.y - control.y;
  const double vx = double{1} * anchor.x - control.x;
  const double vy = double{1} * anchor.y - control.y;
  const double cross = ux * vy - uy * vx;
  return cross * cross < ux * ux + uy * uy;
}

}  // namespace

void SwfOutline::MoveTo(TwipPoint point) {
  AddSegment({point, {}, SwfSegment::Kind::Displacement});
  subpath_start_ = point;
}

void SwfOutline::LineTo(TwipPoint point) {
  if (point != pen_) AddSegment({point, {}, SwfSegment::Kind::Straight});
}

void SwfOutline::QuadTo(TwipPoint control, TwipPoint anchor) {
  if (IsFlat(pen_, control, anchor)) return LineTo(anchor);
  AddSegment({anchor, control, SwfSegment::Kind::Curve});
}

void SwfOutline::ClosePath() {
  // Adds nothing when the pen is already back at the start.
  LineTo(subpath_start_);
  if (!paths_.empty() && paths_.back().stroke) paths_.back().stroke->closed = true;
}

void SwfOutline::AddSegment(const SwfSegment& segment) {
  constexpr size_t kTypicalSegments = 24;  // Enough for a circle, which spares most paths their regrowing.
  // Both coordinates are checked before anything is stored.
  RequirePosition(segment.end.x);
  RequirePosition(segment.end.y);
  if (paths_.empty()) NewPath();
  SwfOutlinePath& path = paths_.back();
  if (path.segments.empty()) path.segments.reserve(kTypicalSegments);
  path.segments.push_back(segment);
  pen_ = segment.end;
  growBounds(segment.end, path.stroke ? path.stroke->width * (kTwipsPerUnit / 2.0) : 0);
}

void SwfOutline::growBounds(TwipPoint point, double margin) {
  bounds_.x0 = std::min(bounds_.x0, Truncate(point.x - margin));
  bounds_.y0 = std::min(bounds_.y0, Truncate(point.y - margin));
  bounds_.x1 = std::max(bounds_.x1, Truncate(point.x + margin));
  bounds_.y1 = std::max(bounds_.y1, Truncate(point.y + margin));
}

void SwfOutline::EmitRecords(TagShape& target, bool for_shape4) const {
  if (fill_) std::visit([&](const auto& fill) { fill.ApplyFill(target); }, *fill_);
  // Declared outside the loop because a new path goes on from where the last one ended.
  TwipPoint pen;
  for (const SwfOutlinePath& path : paths_) {
    if (path.stroke) path.stroke->EmitLineStyle(target, for_shape4);
    for (const SwfSegment& segment : path.segments) {
      switch (segment.kind) {
        case SwfSegment::Kind::Displacement: target.AddMove(segment.end); break;
        case SwfSegment::Kind::Straight: target.AddLine(pen, segment.end); break;
        case SwfSegment::Kind::Curve: target.AddCurve(pen, segment.control, segment.end); break;
      }
      pen = segment.end;
    }
  }
}

void SwfOutline::ShrinkToFit() {
  // A copy is allocated for the segments there are, which gives back the unused part of the
  // reserve.
  for (SwfOutlinePath& path : paths_) path.segments = std::vector(path.segments);
}

}  // namespace vantle
