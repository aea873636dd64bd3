/*
 * Makes host paints and unpacks their parameters into structs of clients. The getters give the
 * host local pointers to fill and then retain the containers they keep, so those outlast the
 * paint; plain pointers such as the backdrop do not. The two shading getters share one template,
 * and the two conversions answer new paints, leaving this one as it is.
 */
#include "hostclients/quor_paint.h"

#include "hostclients/quor_port.h"

namespace vantle {
namespace {

// Runs a shading getter and gathers its results. `call` receives seven pointers in the host's
// order: space, geometry, functions, matrix, two that are not wanted, and a flag that is read but
// not kept.
template <class Geometry, class Call>
ShadingParameters<Geometry> GetShading(Call call) {
  ShadingParameters<Geometry> shading;
  LigoContainer* space = nullptr;
  LigoContainer* functions = nullptr;
  int32_t flag = 0;
  // Checked before the containers are retained, so nothing is taken from a failed call.
  Check(call(&space, &shading.geometry, &functions, &shading.matrix, nullptr, nullptr, &flag));
  shading.space = CQuorColorSpace(ContainerRef::Retain(space));
  // A shading without functions gets an empty list, whose GetNumFunctions is 0, so callers can
  // loop without a test of their own.
  shading.functions = functions ? CQuorFunctionList(ContainerRef::Retain(functions)) : CQuorFunctionList::NewEmpty();
  return shading;
}

}  // namespace

CQuorPaint CQuorPaint::NewConstant(const CQuorColorSpace& space, const float* values) {
  if (!space) return {};  // The values mean nothing without one.
  return CQuorPaint(CreatedBy<QuorNewPaintInterface>(
      [&](auto& factory, auto* result) { return factory.NewConstantServer(result, space.handle(), values); }));
}

CQuorPaint CQuorPaint::NewImage(const CQuorImage& image, const FloatMatrix& matrix, uint32_t flags) {
  // Unlike NewConstant, which answers an empty paint for an empty space, this throws.
  if (!image) ThrowInvalidContainer();  // One that the host could not make.
  return CQuorPaint(CreatedBy<QuorNewPaintInterface>(
      [&](auto& factory, auto* result) { return factory.NewImageServer(result, image.handle(), &matrix, flags, 0); }));
}

ImageParameters CQuorPaint::GetImageParameters() const {
  LigoContainer* image = nullptr;
  // The identity stays in place if the host writes no matrix.
  FloatMatrix matrix = kIdentityMatrix;
  uint32_t flags = 0;
  procs().GetImageParameters(handle(), &image, &matrix, &flags, nullptr);
  // The call itself reports no error here; a missing image is what makes this throw.
  return {CQuorImage(RetainRequired(image)), matrix};
}

PatternParameters CQuorPaint::GetPatternParameters() const {
  // The display list arrives in a port, which the module has no use for.
  CQuorDisplayListPort display_list{CLigoPositionableStream()};
  LigoContainer* answered_list = nullptr;
  LigoContainer* cell_paint = nullptr;
  LigoContainer* backdrop_space = nullptr;
  LigoContainer* transfer = nullptr;
  PatternParameters pattern;
  procs().GetPatternParameters(handle(), &answered_list, nullptr, nullptr, &pattern.step, &cell_paint, nullptr, nullptr,
                               &backdrop_space, &pattern.backdrop, &transfer, nullptr);
  // A port cannot be empty, so a null list throws here and no pattern is returned. The space and
  // the transfer function below may be empty.
  display_list = CQuorDisplayListPort(ContainerRef::Retain(answered_list));
  pattern.backdrop_space = CQuorColorSpace(ContainerRef::Retain(backdrop_space));
  pattern.transfer = CQuorFunction(ContainerRef::Retain(transfer));
  return pattern;
}

ShadingParameters<QuorAxialShading> CQuorPaint::GetAxialShadingParameters() const {
  // The lambda puts the handle in front and passes GetShading's pointers on in the same order, so
  // both host procedures must take their results alike.
  return GetShading<QuorAxialShading>(
      [&](auto... results) { return procs().GetAxialShadingParameters(handle(), results...); });
}

ShadingParameters<QuorRadialShading> CQuorPaint::GetRadialShadingParameters() const {
  return GetShading<QuorRadialShading>(
      [&](auto... results) { return procs().GetRadialShadingParameters(handle(), results...); });
}

CQuorPaint CQuorPaint::GetPaintServerFromComposite(int32_t index) const {
  // The index goes to the host as it is, and a null answer throws.
  return CQuorPaint(RetainRequired(procs().GetPaintServerFromComposite(handle(), index)));
}

CQuorPaint CQuorPaint::ConvertCompositeToProcess(const CQuorColorSpace& space, const CCorvelDictionary& options) const {
  return CQuorPaint(Created([&](auto* result) {
    return procs().ConvertCompositeToProcess(handle(), space.handle(), nullptr, options.handle(), nullptr, result);
  }));
}

CQuorPaint CQuorPaint::CloneToNewCs(const CQuorColorSpace& space, const CCorvelDictionary& options) const {
  return CQuorPaint(Created([&](auto* result) {
    return procs().CloneToNewCs(handle(), space.handle(), options.handle(), nullptr, nullptr, nullptr, result, nullptr);
  }));
}

}  // namespace vantle
