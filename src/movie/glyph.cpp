/*
 * Records a glyph's drawing in font units and replays it through a matrix into an outline.
 * EndDefinition replays it under the identity matrix to fill shape_, and the commands stay
 * afterwards, so Apply can draw the same glyph again under another matrix.
 */
#include "movie/glyph.h"

#include "movie/cubic.h"
#include "movie/swf/numbers.h"

namespace vantle {
namespace {

FloatPoint Whole(FloatPoint point) { return {static_cast<float>(Round(point.x)), static_cast<float>(Round(point.y))}; }

}  // namespace

void SwfGlyph::MoveTo(FloatPoint point) { commands_.push_back({SwfPathCommand::Kind::MoveTo, Whole(point)}); }

void SwfGlyph::LineTo(FloatPoint point) { commands_.push_back({SwfPathCommand::Kind::LineTo, Whole(point)}); }

void SwfGlyph::CubicTo(FloatPoint first, FloatPoint second, FloatPoint end) {
  // The end precedes the control points because the struct declares its fields in that order. All
  // three stay unrounded.
  commands_.push_back({SwfPathCommand::Kind::CubicTo, end, first, second});
}

void SwfGlyph::ClosePath() { commands_.push_back({SwfPathCommand::Kind::ClosePath}); }

void SwfGlyph::Apply(SwfOutline& outline, const FloatMatrix& matrix, double tolerance) const {
  const auto exact = [&](FloatPoint point) {
    const FloatPoint mapped = MapPoint(point, matrix);
    return ExactPoint{mapped.x, mapped.y};
  };
  for (const SwfPathCommand& command : commands_) {
    // A ClosePath command maps its default point here, and the result goes unused.
    const ExactPoint end = exact(command.end);
    switch (command.kind) {
      // Rounded again because the matrix can make fractions of whole units: 3 units at a scale of
      // 0.5 give 1.5.
      case SwfPathCommand::Kind::MoveTo: outline.MoveTo({Round(end.x), Round(end.y)}); break;
      case SwfPathCommand::Kind::LineTo: outline.LineTo({Round(end.x), Round(end.y)}); break;
      case SwfPathCommand::Kind::CubicTo:
        appendCubic(outline, exact(command.first), exact(command.second), end, tolerance);
        break;
      case SwfPathCommand::Kind::ClosePath: outline.ClosePath(); break;
    }
  }
}

void SwfGlyph::EndDefinition(double tolerance) {
  SwfOutline outline;
  Apply(outline, kIdentityMatrix, tolerance);
  TagShape shape(ShapeStyles::None);
  outline.EmitRecords(shape, false);
  shape_ = std::move(shape).Finish();
}

}  // namespace vantle
