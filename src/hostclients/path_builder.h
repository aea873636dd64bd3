#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "hostclients/matrix.h"
#include "hostclients/quor_path.h"

namespace vantle {

/// A path under construction, in the host's layout. Short paths, which are most, live in the object itself.
///
/// Lines, curves and closes fail with "no current point" on an empty path. A failure leaves the path as it was.
class PathBuilder {
 public:
  PathBuilder() = default;

  /// A closed rectangle.
  explicit PathBuilder(const FloatRect& rectangle);

  void Reset() noexcept;
  void MoveTo(FloatPoint point);
  void LineTo(FloatPoint point);
  void CurveTo(FloatPoint first, FloatPoint second, FloatPoint end);

  /// Does nothing directly after another close.
  void ClosePath();

  void Transform(const FloatMatrix& matrix) noexcept;

  bool empty() const noexcept { return size_ == 0; }
  PathData data() const noexcept;

  CQuorPath NewQuorPath(FillRule rule = FillRule::NonZero) const { return CQuorPath::New(data(), rule); }

 private:
  static constexpr size_t kInlineCapacity = 64;

  bool on_heap() const noexcept { return !heap_points_.empty(); }
  std::span<FloatPoint> point_storage() noexcept;
  void RequireCurrentPoint() const;
  void Reserve(size_t count);
  void Append(FloatPoint point, uint32_t operation) noexcept;

  std::array<FloatPoint, kInlineCapacity> inline_points_ = {};
  std::array<uint32_t, kInlineCapacity> inline_operations_ = {};
  std::vector<FloatPoint> heap_points_;  // Both are as long as the capacity once the path has moved there.
  std::vector<uint32_t> heap_operations_;
  size_t size_ = 0;
  size_t subpath_start_ = 0;
};

}  // namespace vantle
