#include "hostclients/path_builder.h"

#include <algorithm>

#include "binder/errors.h"

namespace vantle {

PathBuilder::PathBuilder(const FloatRect& rectangle) {
  MoveTo({rectangle.x0, rectangle.y0});
  LineTo({rectangle.x1, rectangle.y0});
  LineTo({rectangle.x1, rectangle.y1});
  LineTo({rectangle.x0, rectangle.y1});
  ClosePath();
}

void PathBuilder::Reset() noexcept {
  heap_points_.clear();
  heap_operations_.clear();
  size_ = 0;
}

void PathBuilder::MoveTo(FloatPoint point) {
  Reserve(1);
  subpath_start_ = size_;
  Append(point, kQuorMoveTo);
}

void PathBuilder::LineTo(FloatPoint point) {
  RequireCurrentPoint();
  Reserve(1);
  Append(point, kQuorLineTo);
}

void PathBuilder::CurveTo(FloatPoint first, FloatPoint second, FloatPoint end) {
  RequireCurrentPoint();
  Reserve(3);
  for (const FloatPoint point : {first, second, end}) Append(point, kQuorCurveTo);
}

void PathBuilder::ClosePath() {
  RequireCurrentPoint();
  if (data().operations.back() == kQuorClosePath) return;
  Reserve(1);
  Append(data().points[subpath_start_], kQuorClosePath);
}

void PathBuilder::Transform(const FloatMatrix& matrix) noexcept {
  for (FloatPoint& point : point_storage().first(size_)) point = MapPoint(point, matrix);
}

PathData PathBuilder::data() const noexcept {
  if (on_heap()) return {{heap_points_.data(), size_}, {heap_operations_.data(), size_}};
  return {{inline_points_.data(), size_}, {inline_operations_.data(), size_}};
}

std::span<FloatPoint> PathBuilder::point_storage() noexcept {
  return on_heap() ? std::span(heap_points_) : inline_points_;
}

void PathBuilder::RequireCurrentPoint() const {
  if (empty()) ThrowLigoErrorMessage("no current point");
}

void PathBuilder::Reserve(size_t count) {
  const size_t needed = size_ + count;
  if (needed < point_storage().size()) return;
  const bool was_inline = !on_heap();
  heap_operations_.resize(2 * needed);
  heap_points_.resize(2 * needed);  // Last, since it is what moves the path to the heap.
  if (was_inline) {
    std::copy_n(inline_points_.begin(), size_, heap_points_.begin());
    std::copy_n(inline_operations_.begin(), size_, heap_operations_.begin());
  }
}

void PathBuilder::Append(FloatPoint point, uint32_t operation) noexcept {
  point_storage()[size_] = point;
  (on_heap() ? heap_operations_[size_] : inline_operations_[size_]) = operation;
  ++size_;
}

}  // namespace vantle
