#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/ligo/owned.h"
#include "vantle/quor.h"

namespace host::quor {

/// One operation for each point.
struct PathElements {
  std::vector<VantlePoint> points;
  std::vector<uint32_t> operations;
  bool even_odd = false;
};

struct StrokeStyle {
  float width = 1;
  uint32_t cap = kQuorButtCap;
  uint32_t join = kQuorMiterJoin;
  float miter_limit = 10;
  std::vector<float> dashes;
  float dash_phase = 0;
};

/// A path holds any numbers. It is the procedures that compute with it that refuse those which are not finite.
class PathBuilder {
 public:
  PathBuilder& MoveTo(float x, float y);
  PathBuilder& LineTo(float x, float y);
  PathBuilder& CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
  PathBuilder& Close();

  /// Closed subpaths. With y upwards both run anticlockwise, unless the corners say otherwise or it is `reversed`.
  PathBuilder& Rect(float x0, float y0, float x1, float y1);
  PathBuilder& Circle(float x, float y, float radius, bool reversed = false);

  PathBuilder& EvenOdd(bool even_odd = true);
  PathBuilder& Stroked(StrokeStyle style);

  Handle Build() const;

 private:
  PathBuilder& Add(uint32_t operation, VantlePoint point);

  PathElements elements_;
  std::optional<StrokeStyle> stroke_;
  VantlePoint start_ = {};
};

Handle RectPath(float x0, float y0, float x1, float y1);
Handle CirclePath(float x, float y, float radius);

/// Valid while the path lives.
const PathElements& ElementsOf(LigoContainer* path);

}  // namespace host::quor
