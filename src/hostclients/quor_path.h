#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "binder/errors.h"
#include "hostclients/matrix.h"

namespace vantle {

enum class FillRule { NonZero, EvenOdd };

/// Where a rectangle lies with respect to a path.
enum class Containment { Outside, Inside, Crossing };

/// The elements of a path, borrowed from it: one operation for each point.
struct PathData {
  std::span<const FloatPoint> points;
  std::span<const uint32_t> operations;
  uint32_t flags = 0;

  FillRule rule() const { return flags & kQuorPathEvenOdd ? FillRule::EvenOdd : FillRule::NonZero; }

  /// Hands the elements to anything that has MoveTo, LineTo, CurveTo or CubicTo, and ClosePath. Unknown operations are
  /// skipped, and so is a curve that the end of the path cuts short.
  template <class Sink>
  void Replay(Sink&& sink) const {
    for (size_t i = 0; i < points.size(); ++i) {
      switch (operations[i]) {
        case kQuorMoveTo: sink.MoveTo(points[i]); break;
        case kQuorLineTo: sink.LineTo(points[i]); break;
        case kQuorCurveTo:
          if (i + 2 >= points.size()) return;
          if constexpr (requires { sink.CubicTo({}, {}, {}); }) {
            sink.CubicTo(points[i], points[i + 1], points[i + 2]);
          } else {
            sink.CurveTo(points[i], points[i + 1], points[i + 2]);
          }
          i += 2;
          break;
        case kQuorClosePath: sink.ClosePath(); break;
        default: break;
      }
    }
  }

  /// Whether a last subpath is there and lacks its close.
  bool EndsOpen() const { return !operations.empty() && operations.back() != kQuorClosePath; }
};

class CQuorPath : public StaticClient<QuorPathInterface> {
 public:
  using StaticClient::StaticClient;

  static CQuorPath New(const PathData& elements, FillRule rule);

  uint32_t GetPathType() const;
  PathData GetPathData() const;

  /// The elements, by whichever procedure suits the path's type.
  PathData GetElements() const;

  /// The dash lengths are borrowed from the path.
  std::optional<QuorStrokeParams> GetStrokeParams() const;

  /// `preset` is the answer for a path that the host gives no bounds.
  FloatRect GetBoundingBox(FloatRect preset = {-32767, -32767, 32767, 32767}) const;
  Containment InPath(const IntRect& rectangle) const;

  CQuorPath Transform(const FloatMatrix& matrix) const;
  CQuorPath Union(const CQuorPath& other) const;
  CQuorPath Intersect(const CQuorPath& other) const;
  CQuorPath Stroke(const QuorStrokeParams& stroke) const;
  CQuorPath Optimize() const;

 private:
  PathData GetPathPoints(QuorStrokeParams* stroke) const;
};

/// Whether two paths have the same elements, bit for bit, and the same rule.
bool PathsEqual(const CQuorPath& first, const CQuorPath& second);

/// A path that the font engine fills.
class CQuorSharedBezierPath {
 public:
  CQuorSharedBezierPath();

  LigoContainer* handle() const { return path_.get(); }

  /// A host path of what it holds by now.
  CQuorPath ToPath() const;

 private:
  ContainerRef path_;
  FloatPoint** points_ = nullptr;
  uint32_t** operations_ = nullptr;
  uint32_t** operations_end_ = nullptr;
};

}  // namespace vantle
