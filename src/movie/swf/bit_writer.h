#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

#include "movie/swf/byte_stream.h"

namespace vantle {

/// Writes the fields of SWF records: bit fields with the most significant bit first, integers with the least
/// significant byte first. All but writeBits and Align expect a byte boundary.
class BitWriter {
 public:
  /// Without a sink it only counts.
  explicit BitWriter(OSwfByteStream* sink = nullptr) : sink_(sink) {}

  /// The low `count` bits, at most 32, of a value; of a signed one, its two's complement.
  void writeBits(uint32_t value, uint32_t count) {
    pending_ = pending_ << count | (value & ((uint64_t{1} << count) - 1));
    for (pending_bits_ += count; pending_bits_ >= 8;) {
      pending_bits_ -= 8;
      writeU8(static_cast<uint8_t>(pending_ >> pending_bits_));
    }
  }

  void writeFlag(bool flag) { writeBits(flag, 1); }

  /// Pads the pending byte with zeros.
  void Align() { writeBits(0, (8 - pending_bits_) % 8); }

  void writeU8(uint8_t value) {
    if (sink_) sink_->PutByte(value);
    ++byte_count_;
  }

  void writeU16(uint16_t value) {
    writeU8(static_cast<uint8_t>(value));
    writeU8(static_cast<uint8_t>(value >> 8));
  }

  void writeU32(uint32_t value) {
    writeU16(static_cast<uint16_t>(value));
    writeU16(static_cast<uint16_t>(value >> 16));
  }

  void writeFloat(float value) { writeU32(std::bit_cast<uint32_t>(value)); }

  /// With its terminating zero.
  void writeString(std::string_view text) {
    for (const char character : text) writeU8(static_cast<uint8_t>(character));
    writeU8(0);
  }

  void writeBlock(std::span<const uint8_t> bytes) {
    if (sink_ && !bytes.empty()) sink_->WriteBlock(bytes);
    byte_count_ += bytes.size();
  }

  uint64_t byte_count() const { return byte_count_; }

 private:
  OSwfByteStream* sink_;
  uint64_t pending_ = 0;
  uint32_t pending_bits_ = 0;
  uint64_t byte_count_ = 0;
};

/// How many bytes a record's Write gives.
template <class Record>
uint64_t Measure(const Record& record) {
  BitWriter counter;
  record.Write(counter);
  return counter.byte_count();
}

}  // namespace vantle
