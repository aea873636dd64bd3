/*
 * Runs zlib's raw deflate and inflate over caller-owned buffers and turns zlib's error codes into
 * `PackageException`s. Both classes go through `Run`, which makes one zlib call, shortens the
 * caller's input view by what was consumed and reports how much output was produced. One call may
 * do just part of the work, so callers loop: over `Deflate` until the input is empty, then over
 * `Finish` until it returns nothing.
 */
#include "package/zip/codec.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "package/zip/exception.h"

namespace vantle::pkg::zip {
namespace {

constexpr int kRawWindowBits = -15;  // Negative for a stream without zlib's header and checksum.
constexpr int kMemoryLevel = 9;

/// Fails with null, since an exception must not unwind through zlib.
void* ZlibAlloc(void* /*opaque*/, uInt items, uInt size) noexcept {
  static_assert(sizeof(size_t) >= 2 * sizeof(uInt), "the product must not overflow");
  return std::malloc(size_t{items} * size);
}

void ZlibFree(void* /*opaque*/, void* block) noexcept { std::free(block); }

// The zeroed fields matter: zlib reads `opaque` and `next_in` during initialisation, and a null
// `msg` makes `ThrowZlibError` use the general text for the code.
z_stream NewStream() {
  z_stream stream{};
  stream.zalloc = ZlibAlloc;
  stream.zfree = ZlibFree;
  return stream;
}

[[noreturn]] void ThrowZlibError(const z_stream& stream, int result) {
  throw PackageException(stream.msg != nullptr ? stream.msg : zError(result));
}

// zlib counts in `uInt`, so of a 5 GiB view one call is offered 4294967295 bytes and the rest
// waits for the next call.
uInt Clamp(size_t size) { return static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max())); }

struct Step {
  int result;
  size_t produced;
};

/// Calls `deflate` or `inflate` once, and takes what it consumed from `input`.
Step Run(int (*function)(z_stream*, int), z_stream& stream, int flush, std::string_view& input,
         std::span<char> output) {
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = Clamp(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = Clamp(output.size());
  const int result = function(&stream, flush);
  // What was offered less what is left was consumed: with 100 bytes offered and 30 left, 70 go.
  input.remove_prefix(Clamp(input.size()) - stream.avail_in);
  return {result, Clamp(output.size()) - stream.avail_out};
}

}  // namespace

uint32_t UpdateCrc32(uint32_t crc, std::string_view bytes) {
  if (bytes.empty()) return crc;  // zlib takes a null pointer as a request to start again.
  return static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

Deflater::Deflater() : stream_(NewStream()) {
  const int result =
      deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
  if (result != Z_OK) ThrowZlibError(stream_, result);
}

Deflater::~Deflater() { deflateEnd(&stream_); }

std::string_view Deflater::Deflate(std::string_view& input, std::span<char> output) {
  const Step step = Run(deflate, stream_, Z_NO_FLUSH, input, output);
  if (step.result != Z_OK) throw PackageException("write (deflate) failed");
  return {output.data(), step.produced};
}

std::string_view Deflater::Finish(std::span<char> output) {
  std::string_view no_input;
  const Step step = Run(deflate, stream_, Z_FINISH, no_input, output);
  // `Z_OK` here means that the output filled up and more is to come. After `Z_STREAM_END` a
  // further call produces nothing, which gives the empty part that ends the caller's loop.
  if (step.result != Z_OK && step.result != Z_STREAM_END) ThrowZlibError(stream_, step.result);
  return {output.data(), step.produced};
}

Inflater::Inflater() : stream_(NewStream()) {
  const int result = inflateInit2(&stream_, kRawWindowBits);
  if (result != Z_OK) ThrowZlibError(stream_, result);
}

Inflater::~Inflater() { inflateEnd(&stream_); }

size_t Inflater::Inflate(std::string_view& input, std::span<char> output) {
  const Step step = Run(inflate, stream_, Z_NO_FLUSH, input, output);
  ended_ = step.result == Z_STREAM_END;
  // `Z_BUF_ERROR`, zlib's answer when it can make no progress, is thrown like damaged data.
  if (step.result == Z_OK || ended_) return step.produced;
  std::string message = "Zip inflate exception: " + std::to_string(step.result);
  if (stream_.msg != nullptr) message.append(" ").append(stream_.msg);
  throw PackageException(message);
}

}  // namespace vantle::pkg::zip
