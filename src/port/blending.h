#pragma once

#include <array>
#include <cstdint>

#include "movie/swf/timeline_tags.h"
#include "vantle/port.h"

namespace vantle {

/// How an object is to be blended: by an SWF mode or, where SWF has none, by the movie's own code, which finds the
/// object by a name.
struct Blending {
  SwfBlendMode mode = SwfBlendMode::None;
  const char* name = nullptr;
  uint32_t named_mode = 0;  ///< The host's number for the mode that has the name.

  bool operator==(const Blending&) const = default;

  /// A number that the host's table does not have is the normal mode.
  static constexpr Blending ForHostMode(uint32_t host_mode) {
    const auto named = [&](const char* mode_name) { return Blending{SwfBlendMode::None, mode_name, host_mode}; };
    switch (host_mode) {
      case kQuorBlendMultiply: return {SwfBlendMode::Multiply};
      case kQuorBlendScreen: return {SwfBlendMode::Screen};
      case kQuorBlendDifference: return {SwfBlendMode::Difference};
      case kQuorBlendDarken: return {SwfBlendMode::Darken};
      case kQuorBlendLighten: return {SwfBlendMode::Lighten};
      case kQuorBlendHardLight: return {SwfBlendMode::HardLight};
      case kQuorBlendOverlay: return {SwfBlendMode::Overlay};
      case kQuorBlendColorDodge: return named("ColorDodge");
      case kQuorBlendColorBurn: return named("ColorBurn");
      case kQuorBlendExclusion: return named("Exclusion");
      case kQuorBlendSoftLight: return named("SoftLight");
      case kQuorBlendHue: return named("Hue");
      case kQuorBlendSaturation: return named("Saturation");
      case kQuorBlendColor: return named("Color");
      case kQuorBlendLuminosity: return named("Luminosity");
      default: return {};
    }
  }
};

}  // namespace vantle
