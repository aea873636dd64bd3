#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace test {

/// Red, green, blue and alpha.
using Pixel = std::array<float, 4>;

/// Runs a blend kernel's bytecode, as much of the format as the kernels use. Stricter than a player: it throws
/// std::runtime_error on anything malformed, on reading a channel that was never written, and on any result of an
/// instruction that is not finite.
class ShaderInterpreter {
 public:
  explicit ShaderInterpreter(std::span<const uint8_t> bytecode);

  const std::string& name() const { return name_; }

  Pixel Run(const Pixel& backdrop, const Pixel& source) const;

 private:
  std::string name_;
  int result_register_ = 0;
  std::vector<std::array<uint8_t, 8>> instructions_;
};

}  // namespace test
