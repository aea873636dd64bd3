#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/ligo/owned.h"
#include "host/quor/color_space.h"
#include "vantle/quor.h"

namespace host::quor {

inline constexpr VantleMatrix kIdentity = {1, 0, 0, 1, 0, 0};

Handle Rgb(float r, float g, float b);
Handle Rgba(float r, float g, float b, float a);

/// One value for each component of the space, alpha first.
Handle Constant(Handle space, const std::vector<float>& values);

/// As an alpha server, the image's grey value is the alpha.
Handle ImagePaint(Handle image, VantleMatrix matrix = kIdentity);

struct ColorStop {
  float offset;
  Color color;
};

/// The colours of a shading: one function for all components or one for each, alpha last.
struct Ramp {
  Handle space;
  std::vector<Handle> functions;
};

/// One stitching function of straight pieces, with alpha if any stop is translucent. The first stop must lie at 0 and
/// the last at 1.
Ramp Stops(const std::vector<ColorStop>& stops);

struct ShadingOptions {
  VantleMatrix matrix = kIdentity;
  std::array<bool, 2> extend = {true, true};
  std::array<float, 2> domain = {0, 1};
};

struct Circle {
  float x, y, radius;
};

Handle AxialShading(VantlePoint from, VantlePoint to, Ramp ramp, ShadingOptions options = {});

/// SWF can express those that run from a radius of 0 to the unit circle: place and size them with the matrix.
Handle RadialShading(Circle from, Circle to, Ramp ramp, ShadingOptions options = {});

/// The part of the display list that lies in the cell, repeated at every step. A step of 0 makes it a soft mask.
Handle Pattern(Handle display_list, VantleRect cell, VantlePoint step, VantleMatrix matrix = kIdentity);

struct SoftMaskOptions {
  VantleMatrix matrix = kIdentity;
  std::vector<float> backdrop;  ///< Red, green and blue. None is black.
  Handle transfer;
};

/// A pattern that does not repeat: the luminance of the display list, cut to the cell, gives alpha.
Handle SoftMask(Handle display_list, VantleRect cell, SoftMaskOptions options = {});

/// Of type kQuorPaintSoftMask: the luminance of another paint, over black, gives alpha.
Handle LuminanceMask(Handle paint);

/// ConvertCompositeToProcess answers `process`, which may be null.
Handle Composite(std::vector<Handle> components, Handle process = {});

/// Has nothing but its type. Asking for parameters gives errors, nulls or zeros, and a raster port paints nothing with
/// it.
Handle BarePaint(int32_t type);

}  // namespace host::quor
