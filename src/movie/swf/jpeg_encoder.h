#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "movie/swf/version_code.h"

namespace vantle {

/// Row by row.
using QuantTable = std::array<uint32_t, 64>;

struct QuantTables {
  QuantTable luminance;
  QuantTable chrominance;
};

/// The tables for a quality from 0 to 100.
QuantTables jpegQualityTables(uint32_t quality);

/// Compresses packed rows of R, G, B. The port's version code chooses the quantisation: below 9 every step is 1, up to
/// 99 the steps follow the quality, and from 100 on they are the standard's, sent ahead in a stream of their own.
std::vector<uint8_t> EncodeJPEG(std::span<const uint8_t> pixels, uint32_t width, uint32_t height, VersionCode version,
                                uint32_t quality);

}  // namespace vantle
