#pragma once

#include <cstdint>
#include <vector>

#include "host/ligo/owned.h"

// All these functions have the domain 0 to 1.
namespace host::quor {

/// f(t) = c0 + t^exponent (c1 - c0).
Handle ExponentialFunction(std::vector<float> c0, std::vector<float> c1, float exponent = 1);

/// Straight lines between evenly spaced samples, each of which has one value for each output.
Handle SampledFunction(std::vector<std::vector<float>> samples);

/// Each function runs over its stretch between the bounds, which are one fewer. With no bounds at all the stretches are
/// equal, and GetStitchFunctionData answers no bounds array.
Handle StitchingFunction(const std::vector<Handle>& functions, const std::vector<float>& bounds);

Handle FunctionList(std::vector<Handle> functions);

}  // namespace host::quor
