#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "binder/errors.h"

/// How the movie's numbers are rounded and measured. Whatever SWF cannot hold is refused with a VarnException.
namespace vantle {

inline constexpr float kTwipsPerUnit = 20;

/// Positions are written with a five-bit count of bits, one of which is the sign.
inline constexpr int32_t kTwipsLimit = 1 << 30;

template <class Real>
Real RequireFinite(Real value) {
  if (!std::isfinite(value)) throw VarnException("number is not finite");
  return value;
}

/// Towards zero.
inline int32_t Truncate(double value) {
  if (!(std::abs(value) <= INT32_MAX)) [[unlikely]] {
    RequireFinite(value);
    throw VarnException("number is out of range");
  }
  return static_cast<int32_t>(value);
}

/// To the nearest integer, halves upwards.
inline int32_t Round(double value) {
  constexpr double kBias = 1.5e-8;
  constexpr double kNoFraction = 0x1.8p52;  // Doubles of this size have no bits left for one.
  return Truncate(value + kBias + kNoFraction - kNoFraction);
}

inline int32_t RequirePosition(int64_t twips) {
  if (twips <= -kTwipsLimit || twips >= kTwipsLimit) throw VarnException("coordinate is out of range");
  return static_cast<int32_t>(twips);
}

inline int32_t ToTwips(float units) { return Round(units * kTwipsPerUnit); }

/// 255 times a colour component, made whole by `whole` and cut to its low byte in two's complement. Components outside
/// 0 to 1 are not clamped, however far out they lie.
inline uint8_t ColorByte(float component, int32_t (*whole)(double)) {
  const float scaled = component * 255;
  constexpr float kMultiplesOf256FromHere = 0x1p31F;
  if (std::abs(scaled) < kMultiplesOf256FromHere) [[likely]]
    return static_cast<uint8_t>(whole(scaled));
  // Floats this large are multiples of 256, and so is 255 times a component whose product overflows.
  RequireFinite(component);
  return 0;
}

inline uint8_t ToColorByte(float component) { return ColorByte(component, Round); }
inline uint8_t TruncatedColorByte(float component) { return ColorByte(component, Truncate); }

/// Signed 8.8 fixed point, towards zero.
inline uint16_t ToFixed8(float value) { return static_cast<uint16_t>(Truncate(value * 256.0)); }

/// The number of binary digits; 1 for 0.
constexpr uint32_t BitLength(uint32_t value) { return static_cast<uint32_t>(std::bit_width(value | 1)); }

/// The width of a signed field that holds all of the values.
constexpr uint32_t SignedBits(std::initializer_list<int32_t> values) {
  uint32_t magnitudes = 0;
  for (const int32_t value : values) magnitudes |= value < 0 ? -static_cast<uint32_t>(value) : value;
  return BitLength(magnitudes) + 1;
}

}  // namespace vantle
