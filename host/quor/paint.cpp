/*
 * Builds paints and answers questions about them. Each paint made here is a PaintObject with a
 * type, a colour space, a matrix and a variant of data; the builders, whether called directly or
 * through a procedure table, choose the variant that goes with the type. The procedures then look
 * for the variant they need: those that return an error throw inside a guard when they find
 * another, and the rest answer defaults. ProvidePaints publishes both tables.
 */
#include "host/quor/paint.h"

#include <algorithm>
#include <span>

#include "host/quor/function.h"
#include "host/quor/image_object.h"
#include "host/quor/paint_object.h"
#include "host/quor/providers.h"

namespace host::quor {
namespace {

// Null both for an object that is no paint and for a paint with other data, so callers need only
// one test.
template <class Data>
const Data* TryData(LigoContainer* handle) {
  const auto* paint = TryCast<PaintObject>(handle);
  return paint ? std::get_if<Data>(&paint->data) : nullptr;
}

template <class Data>
const Data& DataOf(LigoContainer* paint) {
  if (const auto* data = TryData<Data>(paint)) return *data;
  throw std::invalid_argument("not a paint of that type");
}

VantleMatrix MatrixOf(LigoContainer* handle) {
  const auto* paint = TryCast<PaintObject>(handle);
  return paint ? paint->matrix : kIdentity;
}

Handle MakeConstant(Handle space_handle, std::span<const float> values) {
  const auto& space = Cast<ColorSpaceObject>(space_handle);
  if (space.model == ColorModel::Indexed) throw std::invalid_argument("only an image can have an indexed colour space");
  if (values.size() != space.Components()) throw std::invalid_argument("a constant has one value for each component");
  ConstantData data;
  // A single value fills the whole array: a grey of 0.5 reads as 0.5 at each index.
  if (values.size() == 1) data.values.fill(values[0]);
  std::ranges::copy(values, data.values.begin());
  return Make<PaintObject>(kQuorPaintConstant, std::move(space_handle), data);
}

Handle MakeImagePaint(Handle image, VantleMatrix matrix, uint32_t flags) {
  // The paint's space tells what the image shows, not how it is stored: an indexed image gets RGB,
  // or RGBA if its space has alpha. It is chosen before the image's handle is moved away.
  Handle shown = Cast<ImageObject>(image).data.color_space().has_alpha ? RgbaSpace() : RgbSpace();
  return Make<PaintObject>(kQuorPaintImage, std::move(shown), ImagePaintData{std::move(image), flags}, matrix);
}

template <class Geometry>
Handle MakeShading(int32_t type, Geometry geometry, Ramp ramp, const ShadingOptions& options) {
  // Called for its check alone, which has to come before ramp.space is moved into the paint.
  Cast<ColorSpaceObject>(ramp.space);
  std::ranges::copy(options.domain, geometry.domain);
  std::ranges::copy(options.extend, geometry.extend);
  return Make<PaintObject>(type, std::move(ramp.space),
                           ShadingData<Geometry>{geometry, FunctionList(std::move(ramp.functions))}, options.matrix);
}

LigoError* NewConstantServer(LigoContainer** result, LigoContainer* space, const float* values) {
  return MakeOrFail(result, [&] {
    // No length comes with the values, so the space decides how many are read: the caller must
    // supply one float for each component, alpha first.
    return MakeConstant(Handle::Retain(space), {&Needed(values), Cast<ColorSpaceObject>(space).Components()});
  });
}

LigoError* NewImageServer(LigoContainer** result, LigoContainer* image, const VantleMatrix* matrix, uint32_t flags,
                          uint32_t) {
  return MakeOrFail(result, [&] { return MakeImagePaint(Handle::Retain(image), matrix ? *matrix : kIdentity, flags); });
}

int32_t GetType(LigoContainer* handle) {
  const auto* paint = TryCast<PaintObject>(handle);
  return paint ? paint->type : -1;
}

LigoContainer* GetColorSpace(LigoContainer* handle) {
  const auto* paint = TryCast<PaintObject>(handle);
  return paint ? paint->space.get() : nullptr;
}

const float* GetConstantValues(LigoContainer* paint) {
  // Static, because the caller holds a pointer to it after the return. Both arms of the choice
  // below are const lvalues of one type, so no temporary is made whose values would dangle.
  static constexpr ConstantData kZeros;
  const auto* constant = TryData<ConstantData>(paint);
  return (constant ? *constant : kZeros).values.data();
}

void GetImageParameters(LigoContainer* paint, LigoContainer** image, VantleMatrix* matrix, uint32_t* flags, void*) {
  const auto* data = TryData<ImagePaintData>(paint);
  Answer(image, data ? data->image.get() : nullptr);
  Answer(matrix, MatrixOf(paint));
  Answer(flags, data ? data->flags : 0);
}

void GetPatternParameters(LigoContainer* paint, LigoContainer** display_list, VantleMatrix* matrix, VantleRect* cell,
                          VantlePoint* step, LigoContainer** cell_paint, void*, void*, LigoContainer** backdrop_space,
                          const float** backdrop, LigoContainer** transfer, void*) {
  // Stands in for the data of anything but a pattern. Its empty backdrop is answered as null, so
  // no pointer into this local outlives the call.
  const PatternData nothing;
  const auto* found = TryData<PatternData>(paint);
  const PatternData& pattern = found ? *found : nothing;
  Answer(display_list, pattern.display_list);
  Answer(matrix, MatrixOf(paint));
  Answer(cell, pattern.cell);
  Answer(step, pattern.step);
  Answer(cell_paint, nullptr);
  Answer(backdrop_space, pattern.backdrop_space);
  Answer(backdrop, pattern.backdrop.empty() ? nullptr : pattern.backdrop.data());
  Answer(transfer, pattern.transfer);
}

template <class Geometry>
LigoError* GetShadingParameters(LigoContainer* paint, LigoContainer** space, Geometry* geometry,
                                LigoContainer** functions, VantleMatrix* matrix, void*, void*, int32_t* flag) {
  return Guard([&] {
    // Comes first, so that a paint of another type throws before any result is written.
    const auto& shading = DataOf<ShadingData<Geometry>>(paint);
    Answer(space, GetColorSpace(paint));
    Answer(geometry, shading.geometry);
    Answer(functions, shading.functions);
    Answer(matrix, MatrixOf(paint));
    Answer(flag, 0);
  });
}

int32_t NumCompositePaintServers(LigoContainer* paint) {
  const auto* composite = TryData<CompositeData>(paint);
  return composite ? static_cast<int32_t>(composite->components.size()) : 0;
}

LigoContainer* GetPaintServerFromComposite(LigoContainer* paint, int32_t index) {
  // The count is 0 for anything but a composite, so every index is refused there, and DataOf below
  // finds the data it needs.
  if (index < 0 || index >= NumCompositePaintServers(paint)) return nullptr;
  return DataOf<CompositeData>(paint).components[index];
}

LigoError* ConvertCompositeToProcess(LigoContainer* paint, LigoContainer* /*space*/, LigoContainer*,
                                     LigoContainer* /*options*/, void*, LigoContainer** result) {
  // Converts nothing: the answer is the process paint given when the composite was made, and the
  // space asked for is ignored.
  return MakeOrFail(result, [&] { return DataOf<CompositeData>(paint).process; });
}

LigoError* CloneToNewCs(LigoContainer* paint, LigoContainer* space, LigoContainer* /*options*/, LigoContainer*, void*,
                        void*, LigoContainer** result, void*) {
  return MakeOrFail(result, [&] {
    const auto& target = Cast<ColorSpaceObject>(space);
    if (target.model != ColorModel::Rgb) throw std::invalid_argument("colours are converted to RGB only");
    const Color color = Cast<PaintObject>(paint).ConstantColor();
    const std::array values = {color.a, color.r, color.g, color.b};
    // Alpha leads, so taking values from the end drops it when the space has no place for it:
    // {0.5, 1, 0, 0} becomes {1, 0, 0} for three components and stays whole for four.
    return MakeConstant(Handle::Retain(space), std::span(values).last(target.Components()));
  });
}

}  // namespace

Color PaintObject::ConstantColor() const {
  const std::span values = std::get<ConstantData>(data).values;
  const auto& color_space = Cast<ColorSpaceObject>(space);
  // Stored values have alpha first, while ToColor takes it apart from the colour.
  return color_space.has_alpha ? color_space.ToColor(values.subspan(1), values[0]) : color_space.ToColor(values, 1);
}

Handle Rgb(float r, float g, float b) { return MakeConstant(RgbSpace(), std::array{r, g, b}); }
// Alpha moves from last to first: Rgba(1, 0, 0, 0.5) is stored as {0.5, 1, 0, 0}.
Handle Rgba(float r, float g, float b, float a) { return MakeConstant(RgbaSpace(), std::array{a, r, g, b}); }
Handle Constant(Handle space, const std::vector<float>& values) { return MakeConstant(std::move(space), values); }
Handle ImagePaint(Handle image, VantleMatrix matrix) { return MakeImagePaint(std::move(image), matrix, 0); }

Ramp Stops(const std::vector<ColorStop>& stops) {
  if (stops.size() < 2 || stops.front().offset != 0 || stops.back().offset != 1) {
    throw std::invalid_argument("stops run from 0 to 1");
  }
  // One translucent stop gives every stop four values, because the pieces of one stitching
  // function need equal counts. Alpha is last here, unlike in a constant.
  const bool has_alpha = std::ranges::any_of(stops, [](const ColorStop& stop) { return stop.color.a < 1; });
  const auto values_of = [&](Color color) {
    return has_alpha ? std::vector{color.r, color.g, color.b, color.a} : std::vector{color.r, color.g, color.b};
  };
  std::vector<Handle> pieces;
  std::vector<float> bounds;
  for (size_t i = 1; i < stops.size(); ++i) {
    pieces.push_back(ExponentialFunction(values_of(stops[i - 1].color), values_of(stops[i].color)));
    // Only the inner offsets are bounds: stops at 0, 0.25 and 1 give two pieces and the single
    // bound 0.25.
    if (i + 1 < stops.size()) bounds.push_back(stops[i].offset);
  }
  return {has_alpha ? RgbaSpace() : RgbSpace(), {StitchingFunction(pieces, bounds)}};
}

Handle AxialShading(VantlePoint from, VantlePoint to, Ramp ramp, ShadingOptions options) {
  return MakeShading(kQuorPaintAxialShading, QuorAxialShading{from.x, from.y, to.x, to.y}, std::move(ramp), options);
}

Handle RadialShading(Circle from, Circle to, Ramp ramp, ShadingOptions options) {
  return MakeShading(kQuorPaintRadialShading, QuorRadialShading{from.x, from.y, from.radius, to.x, to.y, to.radius},
                     std::move(ramp), options);
}

Handle Pattern(Handle display_list, VantleRect cell, VantlePoint step, VantleMatrix matrix) {
  return Make<PaintObject>(kQuorPaintPattern, RgbSpace(), PatternData{std::move(display_list), cell, step}, matrix);
}

Handle SoftMask(Handle display_list, VantleRect cell, SoftMaskOptions options) {
  // Worked out before the backdrop is moved into the mask, since the vector cannot be relied on to
  // tell afterwards.
  const bool has_backdrop = !options.backdrop.empty();
  if (has_backdrop && options.backdrop.size() != 3) throw std::invalid_argument("a backdrop has three values");
  // The step is left at its default; one other than 0 would make the pattern repeat.
  PatternData mask{.display_list = std::move(display_list),
                   .cell = cell,
                   .backdrop_space = has_backdrop ? RgbSpace() : Handle(),
                   .backdrop = std::move(options.backdrop),
                   .transfer = std::move(options.transfer)};
  return Make<PaintObject>(kQuorPaintPattern, RgbSpace(), std::move(mask), options.matrix);
}

Handle LuminanceMask(Handle paint) {
  return Make<PaintObject>(kQuorPaintSoftMask, RgbSpace(), LuminanceMaskData{std::move(paint)});
}

Handle Composite(std::vector<Handle> components, Handle process) {
  return Make<PaintObject>(kQuorPaintComposite, RgbSpace(), CompositeData{std::move(components), std::move(process)});
}

// With no data in the variant, TryData finds nothing whatever it is asked for, and DataOf throws.
Handle BarePaint(int32_t type) { return Make<PaintObject>(type, RgbSpace(), std::monostate()); }

void ProvidePaints() {
  Provide(QuorNewPaintInterface{.NewConstantServer = NewConstantServer, .NewImageServer = NewImageServer});
  Provide(QuorPaintInterface{
      .GetType = GetType,
      .GetColorSpace = GetColorSpace,
      .GetConstantValues = GetConstantValues,
      .GetImageParameters = GetImageParameters,
      .GetPatternParameters = GetPatternParameters,
      .GetAxialShadingParameters = GetShadingParameters<QuorAxialShading>,
      .GetRadialShadingParameters = GetShadingParameters<QuorRadialShading>,
      .NumCompositePaintServers = NumCompositePaintServers,
      .GetPaintServerFromComposite = GetPaintServerFromComposite,
      .ConvertCompositeToProcess = ConvertCompositeToProcess,
      .CloneToNewCs = CloneToNewCs,
  });
}

}  // namespace host::quor
