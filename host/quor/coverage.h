#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "host/quor/path_object.h"

namespace host::quor {

/// Gets a run of pixels that starts at (x, y), as the share of each that is covered: 255 for all of it.
using CoverageSink = std::function<void(int32_t x, int32_t y, std::span<const uint8_t> coverage)>;

/// Scan-converts a path within an area, with anti-aliasing.
void ScanConvert(const PathObject& path, const VantleIntRect& area, const CoverageSink& sink);

}  // namespace host::quor
