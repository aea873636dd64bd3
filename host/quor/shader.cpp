/*
 * Turns paints into functions from a device point to a colour or an alpha. ShaderFor joins the
 * paint's matrix to its placement and picks a Shade overload by the kind of data. Composites and
 * luminance masks go back to ShaderFor for their inner paints, while patterns render a display
 * list and sample the image. Ramps, inverse matrices and rendered cells are made once, with the
 * shader, and the closure carries them. AlphaShaderFor wraps such a shader and reduces its colour
 * to a luminance. Colours are straight throughout, and Over does the mixing.
 */
#include "host/quor/shader.h"

#include <optional>
#include <utility>

#include "host/quor/function_object.h"
#include "host/quor/image_pixels.h"
#include "host/quor/paint_object.h"
#include "host/quor/raster_port.h"

namespace host::quor {
namespace {

constexpr Color kClear = {0, 0, 0, 0};
constexpr Color kBlack = {0, 0, 0, 1};

/// Four steps to each level of a byte.
constexpr size_t kRampSteps = 1024;

/// A larger cell is rendered more coarsely than the device.
constexpr double kMaxCellSide = 2048;

/// How many copies of a cell may lie over each other along an axis.
constexpr double kMaxCellOverlap = 4;

/// A paint where it lies on the device.
struct Placed {
  // A Placed lasts only while ShaderFor runs, so the closures copy what they need from it and must
  // not capture it.
  const PaintObject& paint;
  Matrix to_device;
  VantleIntRect area;
};

Shader Uniform(Color color) {
  return [color](Point) { return color; };
}

/// Takes the nearest pixel, in the image's own space.
Shader Sampler(LigoContainer* handle) {
  const ImageData& image = Cast<ImageObject>(handle).data;
  // The pattern shaders let go of the rendered image once this returns, so the reader has to hold
  // the pixels by itself.
  return [reader = PixelReader(image), r = image.bounds](Point p) {
    // The far edges are outside, which keeps the index below the size: with x from 10 to 14, 13.9
    // reads column 3 and 14 is clear. Put as a negated test, it also turns a NaN away.
    if (!(p.x >= r.x0 && p.x < r.x1 && p.y >= r.y0 && p.y < r.y1)) return kClear;
    return ToColor(
        reader.At(static_cast<int64_t>(std::floor(p.x)) - r.x0, static_cast<int64_t>(std::floor(p.y)) - r.y0));
  };
}

/// Carries a shader from the paint's space to the device's.
Shader OnDevice(const Placed& placed, Shader shader) {
  return
      [to_paint = placed.to_device.Inverse(), shader = std::move(shader)](Point p) { return shader(to_paint.Map(p)); };
}

/// A shading's colours along its parameter, which runs from 0 at the start to 1 at the end.
class ColorRamp {
 public:
  // Evaluates the functions once for each of the kRampSteps + 1 entries, so both ends of the
  // domain have an exact entry. For a domain from 0 to 2, step 256 is a quarter of the way and the
  // input is 0.5.
  template <class Geometry>
  ColorRamp(const ColorSpaceObject& space, const ShadingData<Geometry>& shading)
      : extends_{shading.geometry.extend[0] != 0, shading.geometry.extend[1] != 0} {
    for (size_t step = 0; step <= kRampSteps; ++step) {
      const float input =
          std::lerp(shading.geometry.domain[0], shading.geometry.domain[1], static_cast<float>(step) / kRampSteps);
      std::array<float, ColorSpaceObject::kMaxComponents> values = {};
      std::span<float> rest = values;
      // The functions fill the components in turn, each starting where the last one stopped. Three
      // functions with one output each write values 0, 1 and 2, just as one function with three
      // outputs does. The minimum keeps the span valid when there are more outputs than room.
      for (const Handle& handle : Cast<FunctionListObject>(shading.functions).functions) {
        const auto& function = Cast<FunctionObject>(handle);
        function.Evaluate(input, rest);
        rest = rest.subspan(std::min(rest.size(), function.outputs()));
      }
      // Where the space has alpha, it is the component after the colours.
      colors_.push_back(space.ToColor(values, space.has_alpha ? values[space.ColorComponents()] : 1));
    }
  }

  bool Covers(double t) const { return (t >= 0 || extends_[0]) && (t <= 1 || extends_[1]); }
  // Beyond an extended end the colour of that end goes on: t = -0.2 reads entry 0, and t = 0.5
  // reads entry 512.
  Color At(double t) const { return Covers(t) ? colors_[std::lrint(Confine(t, 0.0, 1.0) * kRampSteps)] : kClear; }

 private:
  std::array<bool, 2> extends_;
  std::vector<Color> colors_;
};

Shader Shade(const Placed&, std::monostate) { return Uniform(kClear); }
Shader Shade(const Placed& placed, const ConstantData&) { return Uniform(placed.paint.ConstantColor()); }
Shader Shade(const Placed& placed, const ImagePaintData& data) { return OnDevice(placed, Sampler(data.image)); }

Shader Shade(const Placed& placed, const ShadingData<QuorAxialShading>& shading) {
  const Point start(shading.geometry.x0, shading.geometry.y0);
  const Point axis = Point(shading.geometry.x1, shading.geometry.y1) - start;
  // Start and end that coincide, or coordinates that are not finite, would spoil the division
  // below.
  if (!std::isnormal(Dot(axis, axis))) return Uniform(kClear);
  const ColorRamp ramp(Cast<ColorSpaceObject>(placed.paint.space), shading);
  // Projects the point on the axis. From (0, 0) to (10, 0), the point (5, 3) gives 50 / 100, so t
  // = 0.5.
  return OnDevice(placed, [=](Point p) { return ramp.At(Dot(p - start, axis) / Dot(axis, axis)); });
}

/// A point takes the colour of the last circle that passes through it.
Shader Shade(const Placed& placed, const ShadingData<QuorRadialShading>& shading) {
  const Point start(shading.geometry.x0, shading.geometry.y0);
  const Point axis = Point(shading.geometry.x1, shading.geometry.y1) - start;
  const double radius = shading.geometry.r0;
  const double growth = shading.geometry.r1 - radius;
  const ColorRamp ramp(Cast<ColorSpaceObject>(placed.paint.space), shading);
  return OnDevice(placed, [=](Point p) {
    // |p - start - t axis| = radius + t growth, as a t^2 - 2 b t + c = 0.
    const double a = Dot(axis, axis) - growth * growth;
    const double b = Dot(p - start, axis) + radius * growth;
    const double c = Dot(p - start, p - start) - radius * radius;
    // Either no circle passes through the point, or the equation has lost both its terms in t.
    if (b * b < a * c || (a == 0 && b == 0)) return kClear;
    // Adding the root with b's sign avoids the cancellation of two nearly equal numbers. The
    // solutions are then c / q and q / a. For circles about (0, 0) growing from 0 to 10 and the
    // point (5, 0), a = -100, b = 0 and c = 25, so q = 50 and t is 0.5 or -0.5.
    const double q = b + std::copysign(std::sqrt(b * b - a * c), b);
    const double one = q == 0 ? 0 : c / q;
    // With a = 0 the equation is linear, q is 2 b, and c / q is its one solution.
    const double other = a == 0 ? one : q / a;
    // The larger t belongs to the later circle, which lies on top. A solution with a negative
    // radius is no circle and is passed over.
    for (const double t : {std::max(one, other), std::min(one, other)}) {
      if (radius + t * growth >= 0 && ramp.Covers(t)) return ramp.At(t);
    }
    return kClear;
  });
}

Box CellOf(const PatternData& pattern) {
  return Box::Between(Point(pattern.cell.x0, pattern.cell.y0), Point(pattern.cell.x1, pattern.cell.y1));
}

/// A backdrop is for the caller to lay underneath. Without one the mask lies on opaque black: its luminance is read
/// from straight colours, which do not show how little of them there is.
Shader ShadeOnce(const Placed& placed, const PatternData& mask) {
  // The list is rendered with the device's own matrix and area, so the layer is sampled at the
  // device point itself. Only the test against the cell needs the point in the paint's space.
  return [layer = Sampler(Render(mask.display_list, placed.to_device, placed.area)), cell = CellOf(mask),
          to_paint = placed.to_device.Inverse(), ground = mask.backdrop.empty() ? kBlack : kClear](Point p) {
    return cell.Contains(to_paint.Map(p)) ? Over(layer(p), ground) : ground;
  };
}

/// The cell is rendered once, so the work does not depend on how often it repeats.
Shader ShadeRepeated(const Placed& placed, const PatternData& pattern) {
  const Box cell = CellOf(pattern);
  const Point size(cell.x1 - cell.x0, cell.y1 - cell.y0);
  // A step backwards lays out the same grid as one forwards.
  const Point step(std::abs(pattern.step.x), std::abs(pattern.step.y));
  // A cell 100 wide may repeat every 25 but not every 20. A side longer than 0 therefore has a
  // step above 0, and a side of 0 returns just below, before wrap divides by the step.
  if (!std::isfinite(step.x + step.y) || !(size.x <= kMaxCellOverlap * step.x && size.y <= kMaxCellOverlap * step.y)) {
    throw std::invalid_argument("the pattern's step does not suit its cell");
  }
  if (size.x == 0 || size.y == 0) return Uniform(kClear);

  const Matrix& m = placed.to_device;
  const auto pixels = [](double length) { return Confine(std::ceil(length), 1.0, kMaxCellSide); };
  // The lengths of the matrix's two axes tell how large the cell is on the device: a side of 10
  // under a scale of 3 gets 30 pixels.
  const Point side(pixels(size.x * std::hypot(m.a, m.b)), pixels(size.y * std::hypot(m.c, m.d)));
  const Matrix scale = {.a = side.x / size.x, .d = side.y / size.y};
  // The cell's corner moves to the origin before scaling, since the image starts at 0, 0.
  const Shader tile = Sampler(Render(pattern.display_list, Matrix{.tx = -cell.x0, .ty = -cell.y0}.Then(scale),
                                     {0, 0, static_cast<int32_t>(side.x), static_cast<int32_t>(side.y)}));
  return OnDevice(placed, [=](Point p) {
    // Rounding down brings negative values into the period too: -3 with a period of 10 becomes 7.
    const auto wrap = [](double value, double period) { return value - period * std::floor(value / period); };
    const Point first(wrap(p.x - cell.x0, step.x), wrap(p.y - cell.y0, step.y));
    Color color = kClear;
    // Wrapping finds the nearest copy, and each further step reaches one that starts earlier and
    // still overlaps the point. With a side of 25, a step of 10 and first.x = 2, the tile is read
    // at 2, 12 and 22. The limit on the count guards against rounding.
    for (int row = 0; row < kMaxCellOverlap && first.y + row * step.y < size.y; ++row) {
      for (int column = 0; column < kMaxCellOverlap && first.x + column * step.x < size.x; ++column) {
        // What is gathered so far stays on top, so the copy that starts nearest to the point
        // covers the others.
        color = Over(color, tile(scale.Map(first + Point(column * step.x, row * step.y))));
      }
    }
    return color;
  });
}

Shader Shade(const Placed& placed, const PatternData& pattern) {
  return pattern.IsSoftMask() ? ShadeOnce(placed, pattern) : ShadeRepeated(placed, pattern);
}

Shader Shade(const Placed& placed, const LuminanceMaskData& mask) {
  // Over black the result is opaque, so a clear point has a luminance of 0 whatever its colour
  // components say.
  return [inner = ShaderFor(mask.paint, placed.to_device, placed.area)](Point p) { return Over(inner(p), kBlack); };
}

Shader Shade(const Placed& placed, const CompositeData& composite) {
  // A process paint stands for the whole composite, and the components are then not looked at.
  if (composite.process) return ShaderFor(composite.process, placed.to_device, placed.area);
  std::vector<Shader> layers;
  layers.reserve(composite.components.size());
  for (const Handle& paint : composite.components) layers.push_back(ShaderFor(paint, placed.to_device, placed.area));
  return [layers = std::move(layers)](Point p) {
    Color color = kClear;
    // Components are laid in order, the last one on top.
    for (const Shader& layer : layers) color = Over(layer(p), color);
    return color;
  };
}

}  // namespace

Color Over(Color source, Color backdrop) {
  // Returning here when the backdrop is clear also keeps alpha above 0 for the division, even if
  // both are clear.
  if (source.a == 1 || backdrop.a == 0) return source;
  const float alpha = source.a + backdrop.a * (1 - source.a);
  // The source's part in the mixed colour. Half-opaque over half-opaque gives an alpha of 0.75 and
  // a share of two thirds.
  const float share = source.a / alpha;
  const auto mix = [share](float below, float above) { return below + (above - below) * share; };
  return {mix(backdrop.r, source.r), mix(backdrop.g, source.g), mix(backdrop.b, source.b), alpha};
}

Shader ShaderFor(LigoContainer* handle, const Matrix& placement, const VantleIntRect& area) {
  const auto& paint = Cast<PaintObject>(handle);
  const Placed placed = {paint, Matrix::Of(paint.matrix).Then(placement), area};
  return std::visit([&](const auto& data) { return Shade(placed, data); }, paint.data);
}

AlphaShader AlphaShaderFor(LigoContainer* paint, const Matrix& placement, const VantleIntRect& area) {
  Color backdrop = kBlack;
  Handle transfer;
  if (const auto* mask = std::get_if<PatternData>(&Cast<PaintObject>(paint).data)) {
    // Only a pattern can bring its own backdrop and transfer function. Other paints, and patterns
    // without a backdrop space, lie on black.
    if (mask->backdrop_space) backdrop = Cast<ColorSpaceObject>(mask->backdrop_space).ToColor(mask->backdrop, 1);
    transfer = mask->transfer;
  }
  const FunctionObject* function = transfer ? &Cast<FunctionObject>(transfer) : nullptr;
  // The closure holds transfer only to keep alive the object that function points to.
  return [shader = ShaderFor(paint, placement, area), backdrop, transfer, function](Point p) {
    const Color color = Over(shader(p), backdrop);
    float alpha = 0.3F * color.r + 0.59F * color.g + 0.11F * color.b;
    if (function) function->Evaluate(alpha, {&alpha, 1});
    // A transfer function may answer a value outside 0 to 1.
    return Confine(alpha, 0.0F, 1.0F);
  };
}

}  // namespace host::quor
