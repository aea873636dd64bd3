#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vantle {

/// Where the bytes of SWF records go.
class OSwfByteStream {
 public:
  virtual ~OSwfByteStream() = default;

  /// The position of the next byte.
  virtual uint32_t Tell() = 0;

  /// Writes a byte at an earlier position. Writing goes on after that byte.
  virtual void PatchByte(uint8_t byte, uint32_t position) = 0;
  virtual void PutByte(uint8_t byte) = 0;
  virtual void WriteBlock(std::span<const uint8_t> bytes) = 0;
};

/// Collects bytes in memory.
class OStreamBuffer final : public OSwfByteStream {
 public:
  uint32_t Tell() override { return static_cast<uint32_t>(bytes_.size()); }

  void PatchByte(uint8_t byte, uint32_t position) override {
    if (position > bytes_.size()) return;
    bytes_.resize(position);
    PutByte(byte);
  }

  void PutByte(uint8_t byte) override { bytes_.push_back(byte); }
  void WriteBlock(std::span<const uint8_t> bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

  std::span<const uint8_t> bytes() const { return bytes_; }
  void Reserve(size_t size) { bytes_.reserve(size); }
  void Clear() noexcept { bytes_.clear(); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace vantle
