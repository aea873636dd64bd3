#pragma once

namespace vantle {

struct SineCosine {
  double sine;
  double cosine;
};

/// The sine and cosine of an angle in radians, computed by the module itself: the C runtimes of the systems differ in
/// the last bits, and a movie must not. Within a few units in the last place of the exact values; NaN for an angle
/// that is not finite.
SineCosine SineAndCosine(double radians);

}  // namespace vantle
