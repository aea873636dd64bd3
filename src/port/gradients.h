#pragma once

#include <optional>

#include "hostclients/quor_paint.h"
#include "movie/styles.h"

namespace vantle {

/// The SWF gradient of an axial or radial shading, which lies under the server's matrix and then the effective one.
/// None when SWF cannot express it.
std::optional<SwfGradientFill> ToNativeGradient(const CQuorPaint& shading, const FloatMatrix& server_matrix,
                                                const FloatMatrix& effective_matrix);

}  // namespace vantle
