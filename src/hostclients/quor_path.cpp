/*
 * Makes, reads, combines and compares host paths. Reading fills a RawElements with the host's own
 * arrays and answers spans over them, so a PathData must not outlive its path. The operations such
 * as Union and Stroke answer a new path. CQuorSharedBezierPath instead keeps pointers into a path
 * that grows elsewhere, and ToPath makes an ordinary path from its present contents.
 */
#include "hostclients/quor_path.h"

#include <algorithm>
#include <array>

namespace vantle {
namespace {

/// The results of GetPathData and GetPathPoints.
struct RawElements {
  // Zero and null to begin with, so a host that writes nothing leaves empty spans.
  uint64_t count = 0;
  const FloatPoint* points = nullptr;
  const uint32_t* operations = nullptr;
  uint32_t flags = 0;

  // One count serves both spans, because operations and points run in parallel. A curve takes
  // three entries and a close takes one, so move, line, curve, close makes 1 + 1 + 3 + 1 = 6.
  PathData ToData() const { return {{points, count}, {operations, count}, flags}; }
};

/// The other operand of a path operation; one that could not be made is not handed to the host.
LigoContainer* OperandOf(const CQuorPath& path) {
  if (!path) ThrowInvalidContainer();
  return path.handle();
}

}  // namespace

// The count comes from the points, so there must be at least as many operations. `elements.flags`
// is not read: to copy a path with its fill rule, pass `elements.rule()`.
CQuorPath CQuorPath::New(const PathData& elements, FillRule rule) {
  return CQuorPath(CreatedBy<QuorNewPathInterface>([&](auto& factory, auto* result) {
    return factory.NewPath(result, elements.points.size(), elements.points.data(), elements.operations.data(), nullptr,
                           rule == FillRule::EvenOdd, kQuorDefaultPathOptions, nullptr);
  }));
}

uint32_t CQuorPath::GetPathType() const {
  return Result<uint32_t>([&](auto* type) { return procs().GetPathType(handle(), type); });
}

PathData CQuorPath::GetPathData() const {
  RawElements raw;
  Check(procs().GetPathData(handle(), &raw.count, &raw.points, &raw.operations, &raw.flags));
  return raw.ToData();
}

PathData CQuorPath::GetPathPoints(QuorStrokeParams* stroke) const {
  RawElements raw;
  Check(procs().GetPathPoints(handle(), &raw.count, &raw.points, &raw.operations, stroke, &raw.flags));
  return raw.ToData();
}

PathData CQuorPath::GetElements() const {
  // A path of points goes through the procedure that can also answer a stroke; null means that it
  // is not wanted.
  return GetPathType() == kQuorPathOfPoints ? GetPathPoints(nullptr) : GetPathData();
}

std::optional<QuorStrokeParams> CQuorPath::GetStrokeParams() const {
  QuorStrokeParams stroke = {};
  GetPathType();  // A path of any type can have them.
  // The condition is evaluated first, so `stroke` is filled before it is copied. The flag tells a
  // real stroke from the zeros it began with.
  return GetPathPoints(&stroke).flags & kQuorPathHasStroke ? std::optional(stroke) : std::nullopt;
}

FloatRect CQuorPath::GetBoundingBox(FloatRect preset) const {
  // `preset` is a copy that the host writes over; left untouched, it becomes the answer.
  Check(procs().GetBoundingBox(handle(), &preset, nullptr));
  return preset;
}

Containment CQuorPath::InPath(const IntRect& rectangle) const {
  switch (procs().InPath(handle(), &rectangle, 0)) {
    case kQuorOutside: return Containment::Outside;
    case kQuorCrossing: return Containment::Crossing;
    // Takes in every answer but the two above, not just a single inside value.
    default: return Containment::Inside;
  }
}

CQuorPath CQuorPath::Transform(const FloatMatrix& matrix) const {
  return CQuorPath(Created([&](auto* result) { return procs().Transform(result, handle(), &matrix); }));
}

CQuorPath CQuorPath::Union(const CQuorPath& other) const {
  // OperandOf runs before the host call, so an empty `other` throws and the host sees nothing of
  // it.
  return CQuorPath(Created([&](auto* result) { return procs().Union(result, handle(), OperandOf(other)); }));
}

CQuorPath CQuorPath::Intersect(const CQuorPath& other) const {
  return CQuorPath(Created([&](auto* result) { return procs().Intersect(result, handle(), OperandOf(other)); }));
}

CQuorPath CQuorPath::Stroke(const QuorStrokeParams& stroke) const {
  return CQuorPath(Created(
      [&](auto* result) { return procs().Stroke(result, handle(), &stroke, kQuorDefaultPathOptions, nullptr); }));
}

CQuorPath CQuorPath::Optimize() const {
  return CQuorPath(Created([&](auto* result) { return procs().Optimize(result, handle()); }));
}

bool PathsEqual(const CQuorPath& first, const CQuorPath& second) {
  constexpr uint32_t kComparedFlags = 3;
  const PathData a = first.GetPathData();
  const PathData b = second.GetPathData();
  // Only the two lowest flag bits count: 5 and 1 differ by 4, and 4 & 3 is 0, so they match, while
  // 1 and 0 do not. Points are compared as bytes, so 0.0 and -0.0 differ.
  return ((a.flags ^ b.flags) & kComparedFlags) == 0 && std::ranges::equal(a.operations, b.operations) &&
         std::ranges::equal(std::as_bytes(a.points), std::as_bytes(b.points));
}

CQuorSharedBezierPath::CQuorSharedBezierPath() {
  constexpr uint64_t kInitialCapacity = 1024;
  const auto* procs = IfAvailable<QuorSharedBezierPathInterface>();
  if (!procs) throw VarnException("couldn't construct shared bezier path interface");
  // Must come before GetState, which takes its handle from `path_`.
  path_ = Allocated(procs->NewPath(kInitialCapacity, nullptr));
  std::array<void*, 6> unused = {};
  Check(procs->GetState(handle(), &points_, &operations_, &operations_end_, &unused[0], &unused[1], &unused[2],
                        &unused[3], &unused[4], &unused[5]));
}

CQuorPath CQuorSharedBezierPath::ToPath() const {
  // The members point at the host's own pointers, so they are followed anew on each call and
  // arrays that have moved are still found. The end is one past the last operation, and the points
  // take the same count.
  const std::span<const uint32_t> operations(*operations_, *operations_end_);
  return CQuorPath::New({{*points_, operations.size()}, operations}, FillRule::NonZero);
}

}  // namespace vantle
