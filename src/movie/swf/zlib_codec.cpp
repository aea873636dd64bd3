/*
 * Compresses and expands zlib streams on the host's memory and streams. Both directions run
 * through Pump, which feeds the input in small chunks and hands each filled part of a window on
 * the stack to a callback. Allocation failures leave as exceptions raised outside zlib, while
 * other zlib failures show up in the byte count that is answered.
 */
#include "movie/swf/zlib_codec.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>

#include "binder/checked.h"
#include "binder/scope_exit.h"

namespace vantle {
namespace {

constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;
constexpr size_t kInputChunkSize = 255;
constexpr uint64_t kSmallestDeflatedSize = 100;

using Window = std::array<uint8_t, 4096>;

/// A stream on host memory. Its allocator answers null, since no exception may unwind through zlib.
z_stream NewStream() {
  // Zeroed because inflateInit2 also reads next_in and avail_in.
  z_stream stream = {};
  stream.zalloc = [](void*, uInt items, uInt size) {
    // Widened before the product, which could wrap in 32 bits.
    return Bound<LigoMemoryInterface>().Alloc(uint64_t{items} * size);
  };
  stream.zfree = [](void*, void* block) { Bound<LigoMemoryInterface>().Free(block); };
  return stream;
}

int ThrowIfOutOfMemory(int status) {
  // The null from the allocator comes back from zlib as this status, and here it is fit to become
  // an exception.
  if (status == Z_MEM_ERROR) ThrowBadAlloc();
  return status;
}

/// Runs deflate or inflate over the source until it stops answering Z_OK, and answers that status. The output goes to
/// `emit` piece by piece.
template <class Emit>
int Pump(z_stream& stream, int (*step)(z_streamp, int), int final_flush, std::span<const uint8_t> source, Emit emit) {
  Window window;
  int status = Z_OK;
  while (status == Z_OK) {
    // New input is taken only once the last chunk is used up: 600 bytes go in as 255, 255 and 90.
    if (stream.avail_in == 0) {
      const size_t chunk = std::min(source.size(), kInputChunkSize);
      stream.next_in = source.data();
      stream.avail_in = static_cast<uInt>(chunk);
      source = source.subspan(chunk);
    }
    stream.next_out = window.data();
    stream.avail_out = static_cast<uInt>(window.size());
    // If avail_in is still zero after the refill, the source is exhausted, and only then is the
    // final flush passed. A truncated stream ends the loop too, since inflate answers Z_BUF_ERROR
    // when it can make no progress.
    status = ThrowIfOutOfMemory(step(&stream, stream.avail_in == 0 ? final_flush : Z_NO_FLUSH));
    // Runs before the status is tested, so the last piece is not lost. The window is reused, so
    // emit must consume the bytes at once.
    if (stream.avail_out < window.size()) emit(std::span(window).first(window.size() - stream.avail_out));
  }
  return status;
}

uint64_t Deflate(std::span<const uint8_t> source, const CLigoSimpleStream& destination, int level) {
  z_stream stream = NewStream();
  if (ThrowIfOutOfMemory(deflateInit2(&stream, level, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY)) !=
      Z_OK) {
    return 0;
  }
  // Frees zlib's state also when the destination or Pump throws.
  const ScopeExit end([&] { deflateEnd(&stream); });
  uint64_t written = 0;
  const int status = Pump(stream, deflate, Z_FINISH, source, [&](std::span<const uint8_t> bytes) {
    destination.Write(bytes);
    written += bytes.size();
  });
  // On failure the bytes already written stay in the destination.
  return status == Z_STREAM_END ? written : 0;
}

/// Data that do not compress grow by a five-byte header for each stored block, and no block is under a kilobyte.
uint32_t DeflatedSizeBound(size_t size) { return ByteSize(size, 1, size / 128 + sizeof(Window)); }

}  // namespace

uint64_t DeflateToStream(std::span<const uint8_t> source, const CLigoPositionableStream& destination) {
  const uint64_t start = destination.Mark();
  const uint64_t written = Deflate(source, destination, Z_DEFAULT_COMPRESSION);
  // A failure is not tried again. 300 equal bytes shrink to far less than 100, so they are written
  // over from the mark, uncompressed; a stream of exactly 100 bytes is kept.
  if (written == 0 || written >= kSmallestDeflatedSize) return written;
  destination.Seek(start);
  return Deflate(source, destination, Z_NO_COMPRESSION);
}

DeflatedBytes::DeflatedBytes(std::span<const uint8_t> source)
    : buffer_(DeflatedSizeBound(source.size())), size_(DeflateToStream(source, CLigoPositionableStream(buffer_))) {}

size_t InflateToBuffer(std::span<const uint8_t> source, std::span<uint8_t> destination) {
  z_stream stream = NewStream();
  if (ThrowIfOutOfMemory(inflateInit2(&stream, kWindowBits)) != Z_OK) return 0;
  const ScopeExit end([&] { inflateEnd(&stream); });
  size_t written = 0;
  Pump(stream, inflate, Z_SYNC_FLUSH, source, [&](std::span<const uint8_t> bytes) {
    // written never exceeds the destination, so the subtraction can't wrap. With room for 5000
    // bytes, a first piece of 4096 leaves 904 for the next.
    if (bytes.size() > destination.size() - written) ThrowMemoryCopyError();
    std::ranges::copy(bytes, destination.subspan(written).begin());
    written += bytes.size();
  });
  return written;
}

}  // namespace vantle
