#pragma once

#include <cstdint>
#include <span>

#include "vantle/quor.h"

namespace host::quor {

/// Appends elements, one operation for each point, to a path of QuorSharedBezierPathInterface.
void AppendToSharedPath(LigoContainer* shared_path, std::span<const VantlePoint> points,
                        std::span<const uint32_t> operations);

}  // namespace host::quor
