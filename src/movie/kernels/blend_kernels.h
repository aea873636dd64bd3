#pragma once

#include <cstdint>
#include <vector>

namespace vantle {

inline constexpr uint32_t kBlendKernelCount = 10;

/// Answers the shader bytecode of a blend mode, or no bytes for an index out of range. In index order: colour, colour
/// burn, colour dodge, exclusion, hue, luminosity, normal by the general formula, normal directly, saturation and
/// soft light. Each puts its source over its backdrop as W3C Compositing and Blending Level 1 defines.
std::vector<uint8_t> AssembleBlendKernel(uint32_t index);

}  // namespace vantle
