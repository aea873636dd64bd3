#pragma once

#include <functional>

#include "host/ligo/owned.h"
#include "host/quor/color_space.h"
#include "host/quor/geometry.h"

namespace host::quor {

/// What a paint gives at a point of the device.
using Shader = std::function<Color(Point)>;
using AlphaShader = std::function<float(Point)>;

/// `placement` follows the paint's own matrix. The shader is asked only within `area`.
Shader ShaderFor(LigoContainer* paint, const Matrix& placement, const VantleIntRect& area);
AlphaShader AlphaShaderFor(LigoContainer* paint, const Matrix& placement, const VantleIntRect& area);

/// The source over the backdrop. Over nothing it is the source exactly, even where that is clear.
Color Over(Color source, Color backdrop);

}  // namespace host::quor
