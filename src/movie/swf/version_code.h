#pragma once

#include <cstdint>

#include "vantle/animation.h"

namespace vantle {

/// What a host's version code allows. Below 100 it is an SWF version; from there on it names a profile.
class VersionCode {
 public:
  constexpr explicit VersionCode(uint32_t code) : code_(code) {}

  constexpr uint32_t SwfVersion() const { return IsSwf4() ? 4 : IsSwf7() ? 7 : code_; }

  /// Under a profile every image is a JPEG with the standard's tables.
  constexpr bool IsProfile() const { return code_ >= 100; }
  constexpr bool IsSwf4() const { return code_ == kVantleVersionCodeSwf4; }
  constexpr bool HeedsJPEGQuality() const { return code_ >= 9 && !IsProfile(); }

  /// Before version 8 every cap and join is round.
  constexpr bool HasCapsAndJoins() const { return SwfVersion() >= 8; }

 private:
  constexpr bool IsSwf7() const { return code_ == kVantleVersionCodeSwf7A || code_ == kVantleVersionCodeSwf7B; }

  uint32_t code_;
};

}  // namespace vantle
