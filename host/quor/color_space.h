#pragma once

#include <cstdint>
#include <vector>

#include "host/ligo/owned.h"

namespace host::quor {

/// Components from 0 to 1, with straight alpha.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Handle RgbSpace();
Handle RgbaSpace();
Handle GraySpace();
Handle CmykSpace();

/// Entries of 3 bytes, or of 4 with the alpha where the image's encoding puts it. Missing entries are zeros.
Handle IndexedSpace(std::vector<uint8_t> table, int32_t entry_size = 3);

/// One ink, whose tint gives red, green and blue through a function, or runs from white to `full_tint`.
Handle SeparationSpace(Handle tint_function);
Handle SeparationSpace(Color full_tint);

}  // namespace host::quor
