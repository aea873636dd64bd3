#pragma once

#include <cstdint>
#include <span>

#include "binder/errors.h"

namespace vantle {

enum class FunctionType : int32_t {
  Sampled = kQuorFunctionSampled,
  Exponential = kQuorFunctionExponential,
  Stitching = kQuorFunctionStitching,
};

class CQuorFunction;

class CQuorFunctionList : public StaticClient<QuorFunctionListInterface> {
 public:
  using StaticClient::StaticClient;

  /// Empty, and then no list at all, when the host makes no function lists. Either way it holds nothing.
  static CQuorFunctionList NewEmpty();

  uint32_t GetNumFunctions() const { return *this ? procs().GetNumFunctions(handle()) : 0; }

  /// Empty past the end.
  CQuorFunction GetNthFunction(uint32_t index) const;
};

struct StitchData {
  CQuorFunctionList functions;
  const float* bounds = nullptr;  ///< One fewer than the functions, borrowed; a host may leave them out.
};

class CQuorFunction : public StaticClient<QuorFunctionInterface> {
 public:
  using StaticClient::StaticClient;

  /// The straight line between two sets of outputs. Empty when the host makes no functions.
  static CQuorFunction NewLine(const float* domain, const float* range, std::span<const float> start,
                               std::span<const float> end);

  FunctionType GetType() const { return FunctionType{procs().GetType(handle())}; }
  uint32_t GetDimOut() const { return procs().GetDimOut(handle()); }
  const float* GetDomain() const { return procs().GetDomain(handle()); }
  const float* GetRange() const { return procs().GetRange(handle()); }
  StitchData GetStitchFunctionData() const;

  void ApplyFunction(float input, std::span<float> outputs) const {
    procs().ApplyFunction(handle(), &input, 1, outputs.data(), static_cast<uint32_t>(outputs.size()));
  }
};

}  // namespace vantle
