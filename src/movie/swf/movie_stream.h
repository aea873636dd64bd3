#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "binder/stream.h"
#include "movie/swf/byte_stream.h"

namespace vantle {

/// Collects a whole movie in a memory stream of the host's, and then copies it to its destination.
class OSWFByteStream final : public OSwfByteStream {
 public:
  explicit OSWFByteStream(CLigoPositionableStream destination) : destination_(std::move(destination)) {}

  uint32_t Tell() override;
  void PatchByte(uint8_t byte, uint32_t position) override;
  void PutByte(uint8_t byte) override;
  void WriteBlock(std::span<const uint8_t> bytes) override;

  /// Answers whether the destination now holds the movie from position 0 to where it stands. A failure of the host's
  /// streams or of zlib is only told by the answer.
  bool finishMovie(bool compress) noexcept;

 private:
  static constexpr size_t kBlockSize = 4096;

  void Flush();
  bool CopyPlain(uint64_t length);
  bool CopyCompressed(uint64_t length);

  CLigoPositionableStream destination_;
  CLigoPositionableStream temporary_;
  std::array<uint8_t, kBlockSize - 1> buffer_ = {};
  size_t buffered_ = 0;
};

}  // namespace vantle
