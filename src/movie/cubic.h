#pragma once

#include "movie/outline.h"

namespace vantle {

/// In twips, not yet rounded.
struct ExactPoint {
  double x;
  double y;
};

/// Draws a cubic curve from the outline's pen as at most 24 quadratic ones, which stray from it by about `tolerance`
/// twips at the most.
void appendCubic(SwfOutline& outline, ExactPoint first, ExactPoint second, ExactPoint end, double tolerance);

}  // namespace vantle
