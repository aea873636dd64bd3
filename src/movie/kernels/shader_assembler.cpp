/*
 * Writes bytecode strictly front to back: the constructor emits the header, the declarations and
 * both image samples, then each operator adds its instructions through Compute, Apply and
 * PutInstruction. Register numbers only count up and none is reused, so a Value keeps its contents
 * until something assigns to it.
 */
#include "movie/kernels/shader_assembler.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace vantle::shader {
namespace {

constexpr uint32_t kFormatVersion = 1;
constexpr int kChannelCount = 4;
// Ties an image's declaration to the samples taken from it.
constexpr uint8_t kBackdropImage = 0;
constexpr uint8_t kSourceImage = 1;

/// Comparisons leave their answer in the first channel of this integer register.
constexpr uint16_t kConditionRegister = 0x8000;

/// One bit to a channel, red highest.
uint32_t Mask(Value value) { return ((1U << value.width) - 1) << (kChannelCount - value.first_channel - value.width); }

/// Picks `count` channels, two bits to each, the first highest.
uint32_t Swizzle(Value value, int count) {
  uint32_t swizzle = 0;
  for (int i = 0; i < count; ++i) {
    // A single channel is repeated and a wider value steps on from its first. For a count of 3,
    // alpha gives 0xFC and RGB gives 0x18.
    const uint32_t channel = value.first_channel + (value.width == 1 ? 0 : i);
    swizzle |= channel << 2 * (kChannelCount - 1 - i);
  }
  return swizzle;
}

/// The second half of an instruction that reads `count` channels of a register.
uint32_t RegisterOperand(Value value, int count) { return value.register_number | Swizzle(value, count) << 16; }

/// Floats, unlike everything else in the format, are big-endian.
uint32_t FloatOperand(float number) {
  const auto bits = std::bit_cast<uint32_t>(number);
  // PutInteger writes the low byte first, so the bytes are reversed here: 1.0 is 0x3F800000,
  // becomes 0x803F and is written as 3F 80 00 00.
  return bits >> 24 | (bits >> 8 & 0xFF00) | (bits & 0xFF00) << 8 | bits << 24;
}

Value Compute(Opcode opcode, Operand left, Operand right) {
  // A constant has no assembler, so it is taken from the operand that is a value.
  Assembler& assembler = *(left.IsConstant() ? right : left).value.assembler;
  const Value result = assembler.NewValue(std::max(left.value.width, right.value.width));
  // Apply overwrites its destination, so the left operand is first copied into a new register and
  // both operands survive. For 1 - x, this fills the result with 1 before x is subtracted.
  assembler.Assign(result, left);
  assembler.Apply(opcode, result, right);
  return result;
}

}  // namespace

Assembler::Assembler(std::string_view kernel_name) {
  PutOpcode(Opcode::Version);
  PutInteger(kFormatVersion, 4);
  PutOpcode(Opcode::Name);
  PutInteger(static_cast<uint32_t>(kernel_name.size()), 2);
  PutText(kernel_name);

  const Value position = NewValue(2);
  result_ = NewValue(kChannelCount);
  DeclareParameter(Direction::In, position, "_OutCoord");
  DeclareImage(kBackdropImage, "backdrop");
  DeclareImage(kSourceImage, "source");
  DeclareParameter(Direction::Out, result_, "result");

  // Sampled once, after the declarations, so later calls of backdrop() and source() name these
  // registers and emit nothing.
  backdrop_ = Sample(kBackdropImage, position);
  source_ = Sample(kSourceImage, position);
}

// Even a single channel takes a whole register. The count must stay below 0x8000, the number of
// the condition register.
Value Assembler::NewValue(int width) { return {this, register_count_++, 0, width}; }

void Assembler::Assign(Value destination, Operand from) {
  if (from.IsConstant()) {
    // The operand is the number itself, not a register, so no source width goes into the low four
    // bits.
    PutInstruction(Opcode::LoadConstant, destination.register_number, Mask(destination) << 4,
                   FloatOperand(from.constant));
  } else {
    // Apply comes back to Assign only for constants, which take the branch above, so the two
    // cannot recurse further.
    Apply(Opcode::Move, destination, from);
  }
}

void Assembler::Apply(Opcode opcode, Value destination, Operand operand) {
  Value from = operand.value;
  if (operand.IsConstant()) {
    // The load must come before the instruction that reads it. One channel is enough, since the
    // swizzle repeats it.
    from = NewValue(1);
    Assign(from, operand);
  }
  // The mask fills the high four bits and the width less one the low: RGB gives 0xE2. The operand
  // must be one channel or at least as wide as the destination, or the swizzle runs past its
  // channels.
  PutInstruction(opcode, destination.register_number, Mask(destination) << 4 | (destination.width - 1),
                 RegisterOperand(from, destination.width));
}

void Assembler::IfLess(Value left, Operand right) {
  // The left value takes the destination's place but is only compared.
  Apply(Opcode::Less, left, right);
  // With no swizzle bits set, the operand reads the first channel, where the answer lies.
  PutInstruction(Opcode::If, 0, 0, kConditionRegister);
}

void Assembler::EndIf() { PutInstruction(Opcode::EndIf, 0, 0, 0); }

std::vector<uint8_t> Assembler::TakeBytecode() && { return std::move(bytecode_); }

void Assembler::DeclareParameter(Direction direction, Value value, std::string_view name) {
  PutOpcode(Opcode::Parameter);
  PutInteger(static_cast<uint8_t>(direction), 1);
  PutInteger(value.width, 1);  // The type code of a float vector is its width.
  PutInteger(value.register_number, 2);
  // Here the mask has a byte to itself and is not shifted: 0xC for the position, 0xF for the
  // result.
  PutInteger(Mask(value), 1);
  PutText(name);
  // The name carries no length, so a zero byte ends it, unlike the kernel's name.
  PutInteger(0, 1);
}

void Assembler::DeclareImage(uint8_t index, std::string_view name) {
  PutOpcode(Opcode::Image);
  PutInteger(index, 1);
  PutInteger(kChannelCount, 1);
  PutText(name);
  PutInteger(0, 1);
}

Value Assembler::Sample(uint8_t image, Value position) {
  const Value sample = NewValue(kChannelCount);
  // The low bits count the coordinates read, not the channels written: 0xF1 for a position of two.
  PutInstruction(Opcode::Sample, sample.register_number, Mask(sample) << 4 | (position.width - 1),
                 RegisterOperand(position, position.width) | uint32_t{image} << 24);
  return sample;
}

// Each instruction takes eight bytes, even where fields are unused, as in EndIf.
void Assembler::PutInstruction(Opcode opcode, uint16_t destination, uint32_t channels, uint32_t operand) {
  PutOpcode(opcode);
  PutInteger(destination, 2);
  PutInteger(channels, 1);
  PutInteger(operand, 4);
}

void Assembler::PutOpcode(Opcode opcode) { bytecode_.push_back(static_cast<uint8_t>(opcode)); }

void Assembler::PutInteger(uint32_t value, int byte_count) {
  // Low byte first on any host: 0x8000 in two bytes is 00 80.
  for (int i = 0; i < byte_count; ++i) bytecode_.push_back(static_cast<uint8_t>(value >> 8 * i));
}

void Assembler::PutText(std::string_view text) { bytecode_.insert(bytecode_.end(), text.begin(), text.end()); }

Value operator+(Operand left, Operand right) { return Compute(Opcode::Add, left, right); }
Value operator-(Operand left, Operand right) { return Compute(Opcode::Subtract, left, right); }
Value operator*(Operand left, Operand right) { return Compute(Opcode::Multiply, left, right); }
Value operator/(Operand left, Operand right) { return Compute(Opcode::Divide, left, right); }
Value Min(Operand left, Operand right) { return Compute(Opcode::Minimum, left, right); }
Value Max(Operand left, Operand right) { return Compute(Opcode::Maximum, left, right); }

Value Sqrt(Value value) {
  // A unary operation ignores what its destination held, so no copy is needed first, unlike in
  // Compute.
  const Value root = value.assembler->NewValue(value.width);
  value.assembler->Apply(Opcode::SquareRoot, root, value);
  return root;
}

}  // namespace vantle::shader
