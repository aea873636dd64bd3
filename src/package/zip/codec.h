#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantle::pkg::zip {

/// Compressed bytes move between zlib and a file in blocks of this size.
inline constexpr size_t kBlockSize = 4096;

uint32_t UpdateCrc32(uint32_t crc, std::string_view bytes);

/// A raw deflate stream. It cannot move, because zlib's state points back at it.
class Deflater {
 public:
  Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater();

  /// Takes bytes from the front of `input` and returns the part of `output` that it filled.
  std::string_view Deflate(std::string_view& input, std::span<char> output);
  /// Returns the next part of what is still held back; an empty one when the stream is complete.
  std::string_view Finish(std::span<char> output);

 private:
  z_stream stream_;
};

/// A raw inflate stream. It cannot move, because zlib's state points back at it.
class Inflater {
 public:
  Inflater();
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  ~Inflater();

  /// Takes bytes from the front of `input` and returns how much of `output` it filled. Throws when the data are
  /// damaged, or when it can do nothing for want of input.
  size_t Inflate(std::string_view& input, std::span<char> output);
  bool HasEnded() const { return ended_; }

 private:
  z_stream stream_;
  bool ended_ = false;
};

}  // namespace vantle::pkg::zip
