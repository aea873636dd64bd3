#pragma once

#include "hostclients/quor_paint.h"
#include "hostclients/quor_path.h"
#include "movie/shape.h"

/// What all of the port's workers need to turn host paths and colours into a shape's.
namespace vantle {

enum class LastSubpath { Close, LeaveOpen };

/// Draws a host path, or a glyph's, on something that takes path elements.
template <class Shape>
void ReplayPathToShape(const CQuorPath& path, Shape& shape, LastSubpath last = LastSubpath::Close) {
  const PathData elements = path.GetElements();
  elements.Replay(shape);
  if (last == LastSubpath::Close && elements.EndsOpen()) shape.ClosePath();
}

/// The bounds that a shape of this path gets.
inline FloatRect ShapeBoundsOf(const CQuorPath& path) { return path.GetBoundingBox({-65535, -65535, 65535, 65535}); }

/// The whole units that hold a rectangle, as far as 32 bits reach.
IntRect RoundOut(const FloatRect& rectangle);

FloatRect Padded(const FloatRect& rectangle, float margin);

/// A shape's bounds include its strokes, since players cull by them. Round ends and joins reach half the width beyond
/// the path.
inline FloatRect WithRoundStroke(const FloatRect& path_bounds, const SwfStrokeStyle& stroke) {
  return Padded(path_bounds, stroke.width / 2);
}

/// The alpha of what has an alpha of its own, under the port's constant alpha: the product of the two, each taken
/// within 0 to 1. Every road applies the constant alpha so, whether it writes the product or leaves it to a player's
/// colour transform, which can only scale an alpha that is a byte already.
float Opacity(float own_alpha, float constant_alpha);

/// The colour of a constant paint, under the constant alpha.
FloatColor ConstantColorOf(const CQuorPaint& paint, float constant_alpha);

}  // namespace vantle
