/*
 * An axial or radial shading becomes an SWF gradient here, or nothing when it does not fit.
 * ToGradient tests the shading's functions, extent and domain, has a WithoutStops overload place
 * the geometry, gets the stops from StopPositions and evaluates the function at each of them for
 * its colour. Any test that fails gives up the whole gradient, so the caller never gets a partial
 * one.
 */
#include "port/gradients.h"

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "binder/checked.h"
#include "port/shape_drawing.h"

namespace vantle {
namespace {

using Outputs = std::array<float, 4>;

// A function with three outputs leaves the fourth at 1, so the colour is opaque. The count must
// not exceed four, the size of the array.
Outputs Evaluate(const CQuorFunction& function, float input, size_t count) {
  Outputs outputs = {0, 0, 0, 1};
  function.ApplyFunction(input, std::span(outputs).first(count));
  return outputs;
}

// Draws a line between the function's values at both ends of its domain and compares the two at 15
// points in between. The ends need no test, as the line is made from them.
bool IsFunctionLinear(const CQuorFunction& function) {
  constexpr int kSteps = 16;
  constexpr float kTolerance = 0.1F;
  const float* domain = &Required(function.GetDomain());
  const size_t count = function.GetDimOut();
  // Has to come before the first Evaluate, which has room for four outputs only.
  if (count > std::tuple_size_v<Outputs>) return false;
  const Outputs start = Evaluate(function, domain[0], count);
  const Outputs end = Evaluate(function, domain[1], count);
  const CQuorFunction line =
      CQuorFunction::NewLine(domain, function.GetRange(), std::span(start).first(count), std::span(end).first(count));
  if (!line) return false;

  for (int step = 1; step < kSteps; ++step) {
    const float input = domain[0] + static_cast<float>(step) / kSteps * (domain[1] - domain[0]);
    const Outputs actual = Evaluate(function, input, count);
    const Outputs straight = Evaluate(line, input, count);
    for (size_t i = 0; i < count; ++i) {
      // The tolerance holds for each output alone: 0.58 against 0.5 passes, 0.65 does not.
      if (std::abs(actual[i] - straight[i]) > kTolerance) return false;
    }
  }
  return true;
}

// An exponential function is accepted by its type. A sampled one has to pass the comparison with a
// line.
bool IsRamp(const CQuorFunction& function) {
  if (!function) return false;
  const FunctionType type = function.GetType();
  return type == FunctionType::Exponential || (type == FunctionType::Sampled && IsFunctionLinear(function));
}

/// Where the stops of a function lie, from 0 to 1. None unless it is stitched together from few enough ramps.
std::optional<std::vector<float>> StopPositions(const CQuorFunction& function) {
  if (!function || function.GetType() != FunctionType::Stitching) return std::nullopt;
  const StitchData stitching = function.GetStitchFunctionData();
  const uint32_t ramps = stitching.functions.GetNumFunctions();
  // A number of ramps needs one stop more than that, so kMaxStops ramps are already too many.
  if (ramps >= TagGradientFill::kMaxStops) return std::nullopt;
  for (uint32_t i = 0; i < ramps; ++i) {
    if (!IsRamp(stitching.functions.GetNthFunction(i))) return std::nullopt;
  }

  // Not a std::exception: the host sees it as the port's "external error".
  if (ramps > 1 && !stitching.bounds) throw "Invalid Function Bounds";
  std::vector<float> positions = {0};
  // There is one bound fewer than there are ramps. Three ramps with bounds 0.25 and 0.5 give stops
  // at 0, 0.25, 0.5 and 1.
  for (uint32_t i = 0; i + 1 < ramps; ++i) {
    // Written as a negation so that a NaN is refused too.
    if (!(stitching.bounds[i] >= 0 && stitching.bounds[i] <= 1)) return std::nullopt;
    positions.push_back(stitching.bounds[i]);
  }
  positions.push_back(1);
  return positions;
}

// SWF lays a linear gradient over a square around its centre, so half of each side is added to the
// start. An axis from (0, 0) to (100, 0) under the identity gives sides (100, 0) and (0, 100) and
// the centre (50, 50). The second side is made perpendicular before the mapping, so that a skew in
// the matrix slants the bands of colour as well.
std::optional<SwfGradientFill> WithoutStops(const QuorAxialShading& axis, const FloatMatrix& to_stage) {
  const FloatPoint along = MapVector({axis.x1 - axis.x0, axis.y1 - axis.y0}, to_stage);
  const FloatPoint across = MapVector({axis.y0 - axis.y1, axis.x1 - axis.x0}, to_stage);
  const FloatPoint start = MapPoint({axis.x0, axis.y0}, to_stage);
  return SwfGradientFill::Linear({along.x, along.y, across.x, across.y, start.x + along.x / 2 + across.x / 2,
                                  start.y + along.y / 2 + across.y / 2});
}

/// SWF's radial gradient runs from a point inside the unit circle to that circle.
std::optional<SwfGradientFill> WithoutStops(const QuorRadialShading& circles, const FloatMatrix& to_stage) {
  const float focus = Length(circles.x0, circles.y0);
  // Size and place can only come from the matrix: the outer circle must be the unit circle at the
  // origin, and the inner one a point within it. A NaN focus fails as well.
  if (circles.r0 != 0 || circles.r1 != 1 || circles.x1 != 0 || circles.y1 != 0 || !(focus <= 1)) return std::nullopt;
  // Without this case the divisions below would be by zero.
  if (focus == 0) return SwfGradientFill::Radial(to_stage, 0);
  const float cosine = circles.x0 / focus;
  const float sine = circles.y0 / focus;
  // The focus lies on the gradient's x axis, so the gradient is turned towards the real point. For
  // (0.3, 0.4) the focus is 0.5, the cosine 0.6 and the sine 0.8, which takes (0.5, 0) back to
  // (0.3, 0.4).
  return SwfGradientFill::Radial(ConcatMatrix({cosine, sine, -sine, cosine, 0, 0}, to_stage), focus);
}

template <class Geometry>
std::optional<SwfGradientFill> ToGradient(const ShadingParameters<Geometry>& shading, const FloatMatrix& server_matrix,
                                          const FloatMatrix& effective_matrix) {
  // The stops are read from the function at 0 to 1, so the shading has to run over just that domain.
  const float* domain = shading.geometry.domain;
  // One function has to supply all components, and the shading must extend past both ends.
  if (shading.functions.GetNumFunctions() >= 2 || !shading.geometry.extend[0] || !shading.geometry.extend[1] ||
      domain[0] != 0 || domain[1] != 1) {
    return std::nullopt;
  }
  std::optional<SwfGradientFill> gradient =
      WithoutStops(shading.geometry, ConcatMatrix(ConcatMatrix(shading.matrix, server_matrix), effective_matrix));
  if (!gradient) return std::nullopt;
  const CQuorFunction function = shading.functions.GetNthFunction(0);
  const auto positions = StopPositions(function);
  if (!positions) return std::nullopt;

  const size_t components = shading.space.HasAlpha() ? 4 : 3;
  for (const float position : *positions) {
    const auto [red, green, blue, alpha] = Evaluate(function, position, components);
    // SWF keeps a stop's position as a byte. The fraction is cut off, so 0.5 gives 127, and 1
    // gives 255.
    gradient->AddStop({red, green, blue, Opacity(alpha, 1)}, static_cast<uint8_t>(position * 255));
  }
  return gradient;
}

}  // namespace

// Any type but axial is read as radial, so callers must pass one of these two, as FillDevicePath
// does.
std::optional<SwfGradientFill> ToNativeGradient(const CQuorPaint& shading, const FloatMatrix& server_matrix,
                                                const FloatMatrix& effective_matrix) {
  return shading.GetType() == PaintType::AxialShading
             ? ToGradient(shading.GetAxialShadingParameters(), server_matrix, effective_matrix)
             : ToGradient(shading.GetRadialShadingParameters(), server_matrix, effective_matrix);
}

}  // namespace vantle
