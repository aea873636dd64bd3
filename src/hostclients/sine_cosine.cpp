#include "hostclients/sine_cosine.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace vantle {
namespace {

/// π/2 in three parts of 33 significant bits, so that a small multiple of each part is exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;

/// Taylor's coefficients, (-1)^k / (2k+1)! and (-1)^k / (2k)!, from the second on. On [-π/4, π/4] the first term left
/// out is below 2^-80 of the result.
constexpr std::array<double, 10> kSineTerms = {-1.0 / 6,
                                               1.0 / 120,
                                               -1.0 / 5040,
                                               1.0 / 362880,
                                               -1.0 / 39916800,
                                               1.0 / 6227020800,
                                               -1.0 / 1307674368000,
                                               1.0 / 355687428096000,
                                               -1.0 / 121645100408832000,
                                               1.0 / 51090942171709440000.0};
constexpr std::array<double, 10> kCosineTerms = {-1.0 / 2,
                                                 1.0 / 24,
                                                 -1.0 / 720,
                                                 1.0 / 40320,
                                                 -1.0 / 3628800,
                                                 1.0 / 479001600,
                                                 -1.0 / 87178291200,
                                                 1.0 / 20922789888000,
                                                 -1.0 / 6402373705728000,
                                                 1.0 / 2432902008176640000};

/// 1 + c1 x + c2 x² + ..., by Horner's rule.
double Series(const std::array<double, 10>& terms, double x) {
  double sum = 0;
  for (auto term = terms.rbegin(); term != terms.rend(); ++term) sum = (sum + *term) * x;
  return 1 + sum;
}

}  // namespace

SineCosine SineAndCosine(double radians) {
  if (!std::isfinite(radians)) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return {kNaN, kNaN};
  }
  // Exact in IEEE arithmetic, on every system; beyond a few turns the result keeps only the error of 2π as a double.
  const double turn = std::remainder(radians, 2 * std::numbers::pi);
  const double quarters = std::nearbyint(turn * (2 / std::numbers::pi));
  const double x = ((turn - quarters * kHalfPi1) - quarters * kHalfPi2) - quarters * kHalfPi3;
  const double square = x * x;
  const double sine = x * Series(kSineTerms, square);
  const double cosine = Series(kCosineTerms, square);
  switch (static_cast<int>(quarters) & 3) {
    case 0: return {sine, cosine};
    case 1: return {cosine, -sine};
    case 2: return {-sine, -cosine};
    default: return {-cosine, sine};
  }
}

}  // namespace vantle
