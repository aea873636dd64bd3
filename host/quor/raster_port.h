#pragma once

#include "host/ligo/owned.h"
#include "host/quor/geometry.h"

namespace host::quor {

/// A new image with alpha, of a display list under a matrix.
Handle Render(LigoContainer* display_list, const Matrix& matrix, const VantleIntRect& bounds);

}  // namespace host::quor
