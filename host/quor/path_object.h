#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "host/ligo/container.h"
#include "host/quor/geometry.h"
#include "host/quor/path.h"

namespace host::quor {

/// A run of elements. The first gives the start: it is a move, or the close of the subpath before.
struct Subpath {
  size_t begin = 0;
  size_t end = 0;
  Box bounds;
};

class PathObject final : public Object {
 public:
  static constexpr const char* kName = "QuorPath";

  explicit PathObject(PathElements elements, std::optional<StrokeStyle> stroke = {});

  /// An optimised path whose subpaths are known.
  PathObject(PathElements elements, std::vector<Subpath> subpaths);

  const PathElements& elements() const { return elements_; }
  const std::optional<StrokeStyle>& stroke() const { return stroke_; }

  /// These two throw unless the elements are well formed and finite, so all that computes with a path starts there.
  std::span<const Subpath> subpaths() const;
  const Box& bounds() const;

  /// Whether Optimize is known to answer this very path.
  bool is_optimized() const { return is_optimized_.load(std::memory_order_relaxed); }
  void MarkOptimized() { is_optimized_.store(true, std::memory_order_relaxed); }

 private:
  bool Survey();
  void RequireSound() const;

  PathElements elements_;
  std::optional<StrokeStyle> stroke_;
  std::vector<Subpath> subpaths_;
  Box bounds_;
  bool is_sound_ = true;
  std::atomic<bool> is_optimized_ = false;
};

struct Polyline {
  std::vector<Point> points;
  bool closed = false;
};

/// More points than any artwork has, and few enough to work through in a moment.
inline constexpr size_t kMaxFlatPoints = 500'000;

/// Straight pieces that stray from the curves by half a twip at most, and by less where the path is so small that it
/// may be meant to be scaled up.
std::vector<Polyline> Flatten(const PathObject& path, std::span<const Subpath> subpaths);
inline std::vector<Polyline> Flatten(const PathObject& path) { return Flatten(path, path.subpaths()); }

/// Appends a closed subpath.
void AppendPolygon(PathElements& elements, std::span<const Point> corners);

Handle Transformed(const PathObject& path, const Matrix& matrix);

}  // namespace host::quor
