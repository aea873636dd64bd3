#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "host/ligo/container.h"

namespace host::quor {

class FunctionObject : public Object {
 public:
  static constexpr const char* kName = "QuorFunction";

  FunctionObject(int32_t type, size_t outputs, std::array<float, 2> domain = {0, 1}, std::vector<float> range = {})
      : type_(type), outputs_(outputs), domain_(domain), range_(std::move(range)) {}

  int32_t type() const { return type_; }
  size_t outputs() const { return outputs_; }
  const float* domain() const { return domain_.data(); }
  const float* range() const { return range_.empty() ? nullptr : range_.data(); }

  /// Writes as many of the outputs as there is room for.
  void Evaluate(float input, std::span<float> values) const;

 private:
  /// `t` runs from 0 to 1 over the domain, and there are no more values than outputs.
  virtual void Compute(float t, std::span<float> values) const = 0;

  int32_t type_;
  size_t outputs_;
  std::array<float, 2> domain_;
  std::vector<float> range_;
};

struct FunctionListObject final : Object {
  static constexpr const char* kName = "QuorFunctionList";

  explicit FunctionListObject(std::vector<Handle> members) : functions(std::move(members)) {}
  const std::vector<Handle> functions;
};

}  // namespace host::quor
