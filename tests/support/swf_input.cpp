/*
 * Decodes SWF primitives from a span of bytes through one shared bit position. Bits reads fields
 * from the highest bit down; U16 and U32 go through Take, which first moves to a byte boundary and
 * demands that the skipped bits are zero. Bits and Take check the end before they read, and
 * failures throw from Require. Inflate stands apart and expands a zlib stream whose size is known
 * beforehand.
 */
#include "tests/support/swf_input.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>

namespace test::swf {

void Require(bool condition, const char* fault) {
  if (!condition) throw std::runtime_error(fault);
}

Bytes Inflate(std::span<const uint8_t> stream, size_t size) {
  constexpr size_t kBestDeflateRatio = 1032;  // Keeps a wild size from being allocated.
  Require(size / kBestDeflateRatio <= stream.size(), "a zlib stream is too short for its size");
  // The spare byte exposes a stream that is too long: with size 10, an eleventh byte makes
  // produced 11, and more make uncompress2 fail.
  Bytes bytes(size + 1);
  // zlib counts in `long`, which has 32 bits on Windows.
  Require(bytes.size() <= std::numeric_limits<uLong>::max() && stream.size() <= std::numeric_limits<uLong>::max(),
          "a zlib stream is too long for zlib");
  uLongf produced = static_cast<uLongf>(bytes.size());
  uLong consumed = static_cast<uLong>(stream.size());
  Require(uncompress2(bytes.data(), &produced, stream.data(), &consumed) == Z_OK && produced == size,
          "a zlib stream is broken or inflates to the wrong size");
  Require(consumed == stream.size(), "bytes trail a zlib stream");
  bytes.pop_back();
  return bytes;
}

void Input::ExpectEnd() {
  Align();
  Require(AtEnd(), "trailing bytes");
}

// At bit 13, three bits remain to the boundary; when already aligned, it reads none and passes.
void Input::Align() { Require(Bits(static_cast<int>(position() * 8 - bit_position_)) == 0, "padding bits are set"); }

int Input::Bits(int count) {
  // At most 31 bits keep the value non-negative in an int.
  Require(count < 32, "a bit field is too wide");
  Require(bit_position_ + count <= bytes_.size() * 8, "cut short");
  int value = 0;
  for (int i = 0; i < count; ++i, ++bit_position_) {
    value = value << 1 | (bytes_[bit_position_ / 8] >> (7 - bit_position_ % 8) & 1);
  }
  return value;
}

int Input::SignedBits(int count) {
  if (count == 0) return 0;
  const int value = Bits(count);
  const int sign = 1 << (count - 1);
  // Extends the sign: 5 bits holding 29 give 29 ^ 16 = 13, then 13 - 16 = -3.
  return (value ^ sign) - sign;
}

std::span<const uint8_t> Input::Take(size_t count) {
  Align();
  Require(count <= bytes_.size() - position(), "cut short");
  const auto taken = bytes_.subspan(position(), count);
  bit_position_ += count * 8;
  return taken;
}

int Input::U16() {
  const auto bytes = Take(2);
  return bytes[0] | bytes[1] << 8;
}

uint32_t Input::U32() {
  // Two statements, since the operands of | have no fixed order of evaluation.
  const uint32_t low = U16();
  const uint32_t high = U16();
  return high << 16 | low;
}

std::string Input::ReadString() {
  std::string text;
  while (const int next = U8()) text += static_cast<char>(next);
  return text;
}

// Braces evaluate from left to right, which keeps the reads in stream order.
Rgba Input::ReadColor(bool has_alpha) { return {U8(), U8(), U8(), has_alpha ? U8() : 255}; }

Rect Input::ReadRect() {
  Align();
  const int bits = Bits(5);
  const Rect rect = {SignedBits(bits), SignedBits(bits), SignedBits(bits), SignedBits(bits)};
  Align();
  return rect;
}

Matrix Input::ReadMatrix() {
  constexpr double kFixedOne = 65536;
  Align();
  Matrix matrix;
  if (Flag()) {
    const int bits = Bits(5);
    // Fixed point with 16 fraction bits: 98304 gives 1.5. The translation below is not scaled.
    matrix.a = SignedBits(bits) / kFixedOne;
    matrix.d = SignedBits(bits) / kFixedOne;
  }
  if (Flag()) {
    const int bits = Bits(5);
    matrix.b = SignedBits(bits) / kFixedOne;
    matrix.c = SignedBits(bits) / kFixedOne;
  }
  const int bits = Bits(5);
  matrix.tx = SignedBits(bits);
  matrix.ty = SignedBits(bits);
  Align();
  return matrix;
}

}  // namespace test::swf
