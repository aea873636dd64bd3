/*
 * Declares the client for a host paint and the structs that its parameter getters fill. A caller
 * asks GetType first and then the getter for that type, since the getters do not look at the type
 * themselves. A composite is taken apart through its count and index, or turned into a paint in
 * another space.
 */
#pragma once

#include <cstdint>
#include <span>

#include "hostclients/corvel_dictionary.h"
#include "hostclients/matrix.h"
#include "hostclients/quor_color_space.h"
#include "hostclients/quor_function.h"
#include "hostclients/quor_image.h"

namespace vantle {

/// The types that the module tells apart. A host has others.
enum class PaintType : int32_t {
  Constant = kQuorPaintConstant,
  Image = kQuorPaintImage,
  SoftMask = kQuorPaintSoftMask,
  Pattern = kQuorPaintPattern,
  AxialShading = kQuorPaintAxialShading,
  RadialShading = kQuorPaintRadialShading,
  Composite = kQuorPaintComposite,
};

struct ImageParameters {
  CQuorImage image;
  FloatMatrix matrix = kIdentityMatrix;
};

// One layout for both shadings; only the geometry differs between axial and radial.
template <class Geometry>
struct ShadingParameters {
  CQuorColorSpace space;
  // May hold no functions, so ask GetNumFunctions before taking the first.
  CQuorFunctionList functions;
  Geometry geometry = {};
  FloatMatrix matrix = kIdentityMatrix;
};

struct PatternParameters {
  FloatPoint step = {};
  CQuorColorSpace backdrop_space;
  // Valid no longer than the paint, while the clients beside it hold references of their own.
  const float* backdrop = nullptr;  ///< Borrowed from the paint.
  CQuorFunction transfer;
};

class CQuorPaint : public StaticClient<QuorPaintInterface> {
 public:
  using StaticClient::StaticClient;

  /// Empty without a colour space, or when the host makes no paints.
  static CQuorPaint NewConstant(const CQuorColorSpace& space, const float* values);
  // Throws for an empty image; the flags go to the host unchanged.
  static CQuorPaint NewImage(const CQuorImage& image, const FloatMatrix& matrix, uint32_t flags = 0);

  // The host's number is taken as it is, so a type without an enumerator is a possible answer and
  // a switch needs a default.
  PaintType GetType() const { return PaintType{procs().GetType(handle())}; }
  CQuorColorSpace GetColorSpace() const {
    return CQuorColorSpace(ContainerRef::Retain(procs().GetColorSpace(handle())));
  }
  // Required turns the pointer into a reference and throws on null, and the address gives the
  // pointer back. The values are borrowed, and their number is not told here.
  const float* GetConstantValues() const { return &Required(procs().GetConstantValues(handle())); }
  ImageParameters GetImageParameters() const;
  PatternParameters GetPatternParameters() const;
  ShadingParameters<QuorAxialShading> GetAxialShadingParameters() const;
  ShadingParameters<QuorRadialShading> GetRadialShadingParameters() const;

  int32_t NumCompositePaintServers() const { return procs().NumCompositePaintServers(handle()); }
  CQuorPaint GetPaintServerFromComposite(int32_t index) const;

  /// Both are empty when the host has no equivalent in that space.
  CQuorPaint ConvertCompositeToProcess(const CQuorColorSpace& space, const CCorvelDictionary& options) const;
  CQuorPaint CloneToNewCs(const CQuorColorSpace& space, const CCorvelDictionary& options) const;
};

}  // namespace vantle
