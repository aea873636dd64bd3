/*
 * Gathers the movie in a temporary stream through a small buffer, so that earlier bytes can still
 * be patched, and copies it to the destination at the end. Whatever moves or writes the temporary
 * stream directly must flush the buffer first, or the bytes would land out of order.
 */
#include "movie/swf/movie_stream.h"

#include <algorithm>
#include <utility>

#include "binder/checked.h"
#include "movie/swf/zlib_codec.h"

namespace vantle {

uint32_t OSWFByteStream::Tell() { return static_cast<uint32_t>(temporary_.Mark() + buffered_); }

void OSWFByteStream::PatchByte(uint8_t byte, uint32_t position) {
  Flush();
  temporary_.Seek(position);
  PutByte(byte);
}

void OSWFByteStream::PutByte(uint8_t byte) {
  if (buffered_ == buffer_.size()) Flush();
  buffer_[buffered_++] = byte;
}

void OSWFByteStream::WriteBlock(std::span<const uint8_t> bytes) {
  Flush();
  temporary_.Write(bytes);
}

void OSWFByteStream::Flush() {
  // The count is cleared before the write, so bytes whose write fails are not written again by a
  // later flush.
  if (buffered_ > 0) temporary_.Write(std::span(buffer_).first(std::exchange(buffered_, 0)));
}

bool OSWFByteStream::finishMovie(bool compress) noexcept {
  try {
    Flush();
    // The length is where writing stands: after a patch, the bytes beyond the patched one count
    // only once they are rewritten.
    const uint64_t length = temporary_.Mark();
    temporary_.Seek(0);
    return compress ? CopyCompressed(length) : CopyPlain(length);
  } catch (...) {
    return false;  // The destination may hold part of the movie; the answer says that it is not all there.
  }
}

bool OSWFByteStream::CopyPlain(uint64_t length) {
  std::array<uint8_t, kBlockSize> block;
  for (uint64_t copied = 0; copied < length; copied += block.size()) {
    // The last block is cut to what remains: 5000 bytes go as 4096 and 904.
    destination_.Write(temporary_.Read(std::span(block).first(std::min<uint64_t>(block.size(), length - copied))));
  }
  // Also catches a short read, which leaves the destination behind the length.
  return destination_.Mark() == length;
}

bool OSWFByteStream::CopyCompressed(uint64_t length) {
  std::array<uint8_t, 8> header;  // Signature, version and uncompressed length stay in the clear.
  if (temporary_.Read(header).size() != header.size()) return false;
  // Marks the body as compressed, in place of the F that MovieHeader writes.
  header[0] = 'C';
  destination_.Write(header);

  const CLigoSharedBuff buffer(ByteSize(length - header.size(), 1, kBlockSize));
  const std::span<const uint8_t> body = buffer.bytes().first(length - header.size());
  if (temporary_.Read(buffer.bytes().first(body.size())).size() != body.size()) return false;
  const uint64_t deflated = DeflateToStream(body, destination_);
  return deflated != 0 && destination_.Mark() == header.size() + deflated;
}

}  // namespace vantle
