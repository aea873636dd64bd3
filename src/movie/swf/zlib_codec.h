#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "binder/shared_buffer.h"
#include "binder/stream.h"

namespace vantle {

/// Appends a zlib stream of the source, and answers its length; 0 when zlib fails. A stream that would be shorter than
/// 100 bytes is written again, stored.
uint64_t DeflateToStream(std::span<const uint8_t> source, const CLigoPositionableStream& destination);

/// The same into a buffer of the host's.
class DeflatedBytes {
 public:
  explicit DeflatedBytes(std::span<const uint8_t> source);

  /// Empty when zlib failed.
  std::span<const uint8_t> bytes() const { return buffer_.bytes().first(size_); }

 private:
  CLigoSharedBuff buffer_;
  uint64_t size_;
};

/// Answers how many bytes it wrote; damage in the source ends it early. Output that does not fit is an error.
size_t InflateToBuffer(std::span<const uint8_t> source, std::span<uint8_t> destination);

}  // namespace vantle
