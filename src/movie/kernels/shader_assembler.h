#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// Turns arithmetic written in C++ into shader bytecode: each operator appends the instructions that compute its
/// result into a register of its own.
namespace vantle::shader {

class Assembler;

/// Names one or more adjacent channels of a float register. A copy names the same channels.
struct Value {
  Assembler* assembler = nullptr;
  uint16_t register_number = 0;
  int first_channel = 0;
  int width = 1;

  Value Channel(int index) const { return {assembler, register_number, first_channel + index, 1}; }
  Value Rgb() const { return {assembler, register_number, first_channel, 3}; }
  Value Alpha() const { return Channel(3); }
};

/// A value or a constant. Constants and single channels are repeated to the width of the other operand.
struct Operand {
  Operand(Value named) : value(named) {}
  Operand(float number) : constant(number) {}

  bool IsConstant() const { return value.assembler == nullptr; }

  Value value;
  float constant = 0;
};

enum class Opcode : uint8_t {
  Add = 0x01,
  Subtract = 0x02,
  Multiply = 0x03,
  Divide = 0x05,
  Minimum = 0x09,
  Maximum = 0x0A,
  SquareRoot = 0x16,
  Move = 0x1D,
  Less = 0x2A,
  Sample = 0x30,
  LoadConstant = 0x32,
  If = 0x34,
  EndIf = 0x36,
  Parameter = 0xA1,
  Image = 0xA3,
  Name = 0xA4,
  Version = 0xA5,
};

/// Assembles one kernel that computes a pixel from the same pixel of two images.
class Assembler {
 public:
  explicit Assembler(std::string_view kernel_name);
  Assembler(const Assembler&) = delete;
  Assembler& operator=(const Assembler&) = delete;

  /// The two samples and the result are RGBA, premultiplied by alpha.
  Value backdrop() const { return backdrop_; }
  Value source() const { return source_; }
  Value result() const { return result_; }

  /// Answers channels that hold nothing until they are assigned.
  Value NewValue(int width);
  void Assign(Value destination, Operand from);

  /// Computes `destination = destination op operand`; for a unary operation, `destination = op operand`.
  void Apply(Opcode opcode, Value destination, Operand operand);

  /// Opens a branch that runs when `left < right`. Both are single channels.
  void IfLess(Value left, Operand right);
  void EndIf();

  std::vector<uint8_t> TakeBytecode() &&;

 private:
  enum class Direction : uint8_t { In = 1, Out = 2 };

  void DeclareParameter(Direction direction, Value value, std::string_view name);
  void DeclareImage(uint8_t index, std::string_view name);
  Value Sample(uint8_t image, Value position);

  void PutInstruction(Opcode opcode, uint16_t destination, uint32_t channels, uint32_t operand);
  void PutOpcode(Opcode opcode);
  void PutInteger(uint32_t value, int byte_count);
  void PutText(std::string_view text);

  std::vector<uint8_t> bytecode_;
  uint16_t register_count_ = 0;
  Value backdrop_;
  Value source_;
  Value result_;
};

/// At least one operand of each of these must be a value.
Value operator+(Operand left, Operand right);
Value operator-(Operand left, Operand right);
Value operator*(Operand left, Operand right);
Value operator/(Operand left, Operand right);
Value Min(Operand left, Operand right);
Value Max(Operand left, Operand right);
Value Sqrt(Value value);

}  // namespace vantle::shader
