#pragma once

#include <cstdint>
#include <span>

#include "binder/shared_buffer.h"

namespace vantle {

/// An 8-bit PNG of packed rows: RGB for three components, RGBA for four, else grey.
CLigoSharedBuff EncodePNG(std::span<const uint8_t> pixels, uint32_t width, uint32_t height, uint32_t components);

}  // namespace vantle
