/*
 * Reads a kernel's head once, keeps the instructions behind it as blocks of eight bytes, and runs
 * them for one pair of pixels at a time. The constructor eats the head from the front through Take
 * and Expect. Run hands the instructions in order to a new Machine, which keeps the registers and
 * the last comparison, while a stack of flags skips the branches not taken.
 */
#include "tests/movie/shader_interpreter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace test {
namespace {

using namespace std::string_view_literals;
using Instruction = std::array<uint8_t, 8>;

// Compared as a whole, so a branch in any other form goes to Execute, which throws.
constexpr Instruction kIf = {0x34, 0, 0, 0, 0, 0x80, 0, 0};
constexpr Instruction kEndIf = {0x36, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kLess = 0x2A;
constexpr uint8_t kSample = 0x30;
constexpr uint8_t kLoadConstant = 0x32;

void Require(bool condition, const char* fault) {
  if (!condition) throw std::runtime_error(fault);
}

// Low byte first: 0x34 0x12 is 0x1234. The span must hold two bytes.
int U16(std::span<const uint8_t> bytes) { return bytes[0] | bytes[1] << 8; }

// Moves the caller's span past the bytes it returns. The check comes first because first() has no
// defined result for a count beyond the span.
std::span<const uint8_t> Take(std::span<const uint8_t>& rest, size_t count) {
  Require(count <= rest.size(), "the kernel is cut short");
  const auto taken = rest.first(count);
  rest = rest.subspan(count);
  return taken;
}

void Expect(std::span<const uint8_t>& rest, std::string_view expected) {
  const auto taken = Take(rest, expected.size());
  Require(std::string(taken.begin(), taken.end()) == expected, "the head is wrong");
}

class Machine {
 public:
  Machine(const Pixel& backdrop, const Pixel& source) : images_{backdrop, source} {}

  bool condition() const {
    Require(condition_.has_value(), "a branch without a comparison");
    return condition_.value_or(false);
  }

  // NAN marks a channel as unwritten, which works because Write lets no NAN in. Destinations stay
  // below 0x8000, so a source from there on is beyond the registers and is refused too.
  float Read(size_t number, int channel) const {
    Require(number < registers_.size() && !std::isnan(registers_[number][channel]), "a channel was never written");
    return registers_[number][channel];
  }

  // Byte 0 is the opcode, bytes 1 and 2 the destination, byte 3 the channel mask over the count
  // less one. Usually bytes 4 and 5 are the source and byte 6 picks its channels, but a constant
  // fills bytes 4 to 7.
  void Execute(const Instruction& bytes) {
    const int destination = U16(std::span(bytes).subspan(1));
    const int source = U16(std::span(bytes).subspan(4));
    const unsigned mask = bytes[3] >> 4;
    const int count = (bytes[3] & 0xF) + 1;
    Require(destination != 0 && destination < 0x8000, "the destination is not a free float register");

    Pixel values{};
    if (bytes[0] == kSample) {
      Require(bytes[3] == 0xF1 && source == 0 && bytes[6] == 0x10 && bytes[7] < 2, "a malformed sample");
      // The position is not used, as an image here is a single pixel.
      values = images_[bytes[7]];
    } else if (bytes[0] == kLoadConstant) {
      Require(count == 1, "a malformed constant");
      // High byte first, unlike the register numbers: 0x3F 0x80 0 0 is 1.0.
      values.fill(std::bit_cast<float>(uint32_t{bytes[4]} << 24 | bytes[5] << 16 | bytes[6] << 8 | bytes[7]));
    } else {
      Require(std::popcount(mask) == count && bytes[7] == 0, "a malformed operation");
      // Two bits for a channel, the first on top: 0x1B picks 0, 1, 2, 3. Everything is read before
      // anything is written, so a register can be shuffled into itself.
      for (int i = 0; i < count; ++i) values[i] = Read(source, bytes[6] >> (6 - 2 * i) & 3);
    }

    int next = 0;
    for (int channel = 0; channel < 4; ++channel) {
      if ((mask & 8 >> channel) == 0) continue;
      // Values are packed, channels are not: with mask 1010 the first value goes to red and the
      // second to blue.
      const float value = values[next++];
      if (bytes[0] == kLess) {
        Require(count == 1, "a comparison of several channels");
        condition_ = Read(destination, channel) < value;
      } else {
        Write(destination, channel, Evaluate(bytes[0], destination, channel, value));
      }
    }
  }

 private:
  // The destination is the left operand, so 0x02 is destination minus value. Copies, constants,
  // samples and roots do not read it and can start a new register. A division by zero comes back
  // as infinity or NAN, which Write refuses.
  float Evaluate(uint8_t opcode, int destination, int channel, float value) const {
    switch (opcode) {
      case kSample:
      case kLoadConstant:
      case 0x1D: return value;
      case 0x01: return Read(destination, channel) + value;
      case 0x02: return Read(destination, channel) - value;
      case 0x03: return Read(destination, channel) * value;
      case 0x05: return Read(destination, channel) / value;
      case 0x09: return std::min(Read(destination, channel), value);
      case 0x0A: return std::max(Read(destination, channel), value);
      case 0x16: return std::sqrt(value);
      default: throw std::runtime_error("unknown opcode " + std::to_string(opcode));
    }
  }

  void Write(size_t number, int channel, float value) {
    Require(std::isfinite(value), "a result is not finite");
    if (number >= registers_.size()) registers_.resize(number + 1, {NAN, NAN, NAN, NAN});
    registers_[number][channel] = value;
  }

  std::array<Pixel, 2> images_;
  std::vector<Pixel> registers_;
  std::optional<bool> condition_;
};

}  // namespace

ShaderInterpreter::ShaderInterpreter(std::span<const uint8_t> bytecode) {
  Expect(bytecode, "\xA5\1\0\0\0\xA4"sv);
  // The inner Take runs first, so the length is already gone from the span when the name is taken.
  const auto name = Take(bytecode, U16(Take(bytecode, 2)));
  name_.assign(name.begin(), name.end());
  Expect(bytecode, "\xA1\1\2\0\0\x0C_OutCoord\0"sv);
  Expect(bytecode, "\xA3\0\4backdrop\0"sv);
  Expect(bytecode, "\xA3\1\4source\0"sv);
  Expect(bytecode, "\xA1\2\4"sv);
  result_register_ = U16(Take(bytecode, 2));
  Expect(bytecode, "\x0Fresult\0"sv);
  while (!bytecode.empty()) {
    // A tail shorter than an instruction throws here.
    const auto bytes = Take(bytecode, sizeof(Instruction));
    std::copy(bytes.begin(), bytes.end(), instructions_.emplace_back().begin());
  }
}

Pixel ShaderInterpreter::Run(const Pixel& backdrop, const Pixel& source) const {
  Machine machine(backdrop, source);
  std::vector<bool> running = {true};  // For the kernel and for each open branch.
  for (const Instruction& instruction : instructions_) {
    if (instruction == kIf) {
      // In a skipped branch the comparison may never have run, so the condition is not asked for.
      // The false pushed here keeps inner branches skipped as well.
      running.push_back(running.back() && machine.condition());
    } else if (instruction == kEndIf) {
      Require(running.size() > 1, "an end without a branch");
      running.pop_back();
    } else if (running.back()) {
      machine.Execute(instruction);
    }
  }
  Require(running.size() == 1, "a branch without an end");

  Pixel result{};
  for (int channel = 0; channel < 4; ++channel) result[channel] = machine.Read(result_register_, channel);
  return result;
}

}  // namespace test
