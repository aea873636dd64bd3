#pragma once

#include <cstdint>

#include "host/session/movie.h"

namespace sample {

inline constexpr uint32_t kWidth = 640;
inline constexpr uint32_t kHeight = 400;

/// Paths, strokes, gradients, an image, a group and text. The origin is in the lower left corner.
void DrawPage(const host::Canvas& canvas);

}  // namespace sample
