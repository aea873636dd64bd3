/*
 * Puts paths behind the C interfaces of the host and builds them within it. NewPath copies the
 * caller's arrays into a PathObject, the queries lend pointers into that object, and the
 * operations hand its geometry to the path algebra and the stroker. Malformed elements are
 * accepted at creation and refused only when something computes with them. PathBuilder gathers
 * elements step by step, and Build copies them into a new path. ProvidePaths registers both
 * tables.
 */
#include "host/quor/path.h"

#include <utility>

#include "host/quor/path_algebra.h"
#include "host/quor/path_object.h"
#include "host/quor/providers.h"
#include "host/quor/stroker.h"

namespace host::quor {
namespace {

/// The handles of a quarter circle, as a share of the radius.
constexpr float kKappa = 0.55228475F;

// With a count of zero the pointer is not looked at, so an empty array may come with any pointer.
template <class T>
std::vector<T> CopyOf(const T* values, uint64_t count) {
  return count == 0 ? std::vector<T>() : std::vector<T>(&Needed(values), values + count);
}

// The dashes are copied, so the style outlives the caller's array.
StrokeStyle StyleOf(const QuorStrokeParams& params) {
  return {params.width,     params.cap, params.join, params.miter_limit, CopyOf(params.dashes, params.dash_count),
          params.dash_phase};
}

// The reverse of StyleOf, but nothing is copied: the dash pointer leads into `style` and is good
// only while that lives unchanged.
QuorStrokeParams ParamsOf(const StrokeStyle& style) {
  return {
      style.width,         style.cap,       style.join, style.miter_limit, static_cast<uint32_t>(style.dashes.size()),
      style.dashes.data(), style.dash_phase};
}

// One count serves both arrays, which gives PathElements its one operation for each point. Without
// stroke parameters the path has no style at all, rather than a default one.
LigoError* NewPath(LigoContainer** result, uint64_t count, const VantlePoint* points, const uint32_t* operations,
                   const QuorStrokeParams* stroke, uint32_t even_odd, uint32_t /*options*/, LigoContainer*) {
  return MakeOrFail(result, [&] {
    return Make<PathObject>(PathElements{CopyOf(points, count), CopyOf(operations, count), even_odd != 0},
                            stroke ? std::optional(StyleOf(*stroke)) : std::nullopt);
  });
}

LigoError* GetPathType(LigoContainer* path, uint32_t* type) {
  return Guard([&] {
    // The answer is the same for every path, so the cast serves only to vet the handle.
    Cast<PathObject>(path);
    Answer(type, kQuorPathOfPoints);
  });
}

// The pointers lead into the path's own vectors, which do not change after construction, so they
// hold as long as the path does. Only elements() and stroke() are read, so a malformed path can
// still be listed.
LigoError* GetPathPoints(LigoContainer* handle, uint64_t* count, const VantlePoint** points,
                         const uint32_t** operations, QuorStrokeParams* stroke, uint32_t* flags) {
  return Guard([&] {
    const auto& path = Cast<PathObject>(handle);
    const PathElements& elements = path.elements();
    const std::optional<StrokeStyle>& style = path.stroke();
    Answer(count, elements.points.size());
    Answer(points, elements.points.data());
    Answer(operations, elements.operations.data());
    Answer(flags, (elements.even_odd ? kQuorPathEvenOdd : 0) | (style ? kQuorPathHasStroke : 0));
    // Without a style `stroke` is left untouched, so the caller must look at kQuorPathHasStroke
    // first. The dash pointer it receives belongs to the path.
    if (style) Answer(stroke, ParamsOf(*style));
  });
}

LigoError* GetPathData(LigoContainer* path, uint64_t* count, const VantlePoint** points, const uint32_t** operations,
                       uint32_t* flags) {
  return GetPathPoints(path, count, points, operations, nullptr, flags);
}

// The points are mapped before the bounds are taken, since mapping the finished box would give too
// much. A circle of radius 1 turned by 45 degrees still reaches 1 from its centre, while the
// corners of its turned box would reach 1.41. The width of a stroke is not counted.
LigoError* GetBoundingBox(LigoContainer* handle, VantleRect* bounds, const VantleMatrix* matrix) {
  return Guard([&] {
    const auto& path = Cast<PathObject>(handle);
    // The box has to be copied here, because the transformed path dies at the end of this
    // statement.
    const Box box = matrix ? Cast<PathObject>(Transformed(path, Matrix::Of(matrix))).bounds() : path.bounds();
    Answer(bounds,
           box.IsEmpty() ? VantleRect{} : VantleRect{Narrow(box.x0), Narrow(box.y0), Narrow(box.x1), Narrow(box.y1)});
  });
}

LigoError* Transform(LigoContainer** result, LigoContainer* path, const VantleMatrix* matrix) {
  return MakeOrFail(result, [&] { return Transformed(Cast<PathObject>(path), Matrix::Of(matrix)); });
}

// The operation is a template argument, so that each instance is a plain function that fits the
// table.
template <Handle (*kOperation)(PathObject&, PathObject&)>
LigoError* Combine(LigoContainer** result, LigoContainer* path, LigoContainer* other) {
  return MakeOrFail(result, [&] { return kOperation(Cast<PathObject>(path), Cast<PathObject>(other)); });
}

// The style comes from the argument, not from the one that the path may carry.
LigoError* Stroke(LigoContainer** result, LigoContainer* path, const QuorStrokeParams* stroke, uint32_t /*options*/,
                  LigoContainer*) {
  return MakeOrFail(result, [&] { return StrokeOutline(Cast<PathObject>(path), StyleOf(Needed(stroke))); });
}

LigoError* OptimizePath(LigoContainer** result, LigoContainer* path) {
  return MakeOrFail(result, [&] { return Optimize(Cast<PathObject>(path)); });
}

int32_t InPath(LigoContainer* path, const VantleIntRect* rectangle, uint32_t) {
  try {
    const VantleIntRect& r = Needed(rectangle);
    return Locate(Cast<PathObject>(path), Box::Between(Point(r.x0, r.y0), Point(r.x1, r.y1)));
  } catch (const std::exception&) {
    // There is no error to return here, so failures answer the one value that promises neither
    // inside nor outside.
    return kQuorCrossing;
  }
}

}  // namespace

PathBuilder& PathBuilder::Add(uint32_t operation, VantlePoint point) {
  elements_.points.push_back(point);
  elements_.operations.push_back(operation);
  return *this;
}

// The start is remembered because a close needs a point too, and Close repeats this one.
PathBuilder& PathBuilder::MoveTo(float x, float y) {
  start_ = {x, y};
  return Add(kQuorMoveTo, start_);
}

PathBuilder& PathBuilder::LineTo(float x, float y) { return Add(kQuorLineTo, {x, y}); }

// A curve takes three entries of the same operation, two handles and the end. PathObject::Survey
// refuses a shorter run.
PathBuilder& PathBuilder::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
  return Add(kQuorCurveTo, {x1, y1}).Add(kQuorCurveTo, {x2, y2}).Add(kQuorCurveTo, {x3, y3});
}

PathBuilder& PathBuilder::Close() { return Add(kQuorClosePath, start_); }

PathBuilder& PathBuilder::Rect(float x0, float y0, float x1, float y1) {
  return MoveTo(x0, y0).LineTo(x1, y0).LineTo(x1, y1).LineTo(x0, y1).Close();
}

// Four quarter curves from the rightmost point. With radius 10 the first has its handles at 10,
// 5.52 and 5.52, 10 and ends at 0, 10. A negative `ry` mirrors the points, so the reversed circle
// starts at the same place but heads for 0, -10.
PathBuilder& PathBuilder::Circle(float x, float y, float radius, bool reversed) {
  const float rx = radius;
  const float ry = reversed ? -radius : radius;
  const float hx = kKappa * rx;
  const float hy = kKappa * ry;
  return MoveTo(x + rx, y)
      .CurveTo(x + rx, y + hy, x + hx, y + ry, x, y + ry)
      .CurveTo(x - hx, y + ry, x - rx, y + hy, x - rx, y)
      .CurveTo(x - rx, y - hy, x - hx, y - ry, x, y - ry)
      .CurveTo(x + hx, y - ry, x + rx, y - hy, x + rx, y)
      .Close();
}

PathBuilder& PathBuilder::EvenOdd(bool even_odd) {
  elements_.even_odd = even_odd;
  return *this;
}

PathBuilder& PathBuilder::Stroked(StrokeStyle style) {
  stroke_ = std::move(style);
  return *this;
}

// Copies the elements, so the builder can go on and build again.
Handle PathBuilder::Build() const { return Make<PathObject>(elements_, stroke_); }

Handle RectPath(float x0, float y0, float x1, float y1) { return PathBuilder().Rect(x0, y0, x1, y1).Build(); }
Handle CirclePath(float x, float y, float radius) { return PathBuilder().Circle(x, y, radius).Build(); }

const PathElements& ElementsOf(LigoContainer* path) { return Cast<PathObject>(path).elements(); }

// The designated fields must stay in the order in which the tables declare them.
void ProvidePaths() {
  Provide(QuorNewPathInterface{.NewPath = NewPath});
  Provide(QuorPathInterface{
      .GetPathType = GetPathType,
      .GetPathPoints = GetPathPoints,
      .GetPathData = GetPathData,
      .GetBoundingBox = GetBoundingBox,
      .Transform = Transform,
      .Union = Combine<Union>,
      .Intersect = Combine<Intersect>,
      .Stroke = Stroke,
      .Optimize = OptimizePath,
      .InPath = InPath,
  });
}

}  // namespace host::quor
