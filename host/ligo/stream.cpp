/*
 * Implements memory streams as containers around one shared buffer, and registers the C procedures
 * that reach them through Cast and Guard. A stream keeps a position and a size within its block,
 * with position at most size and size at most the block. Write alone raises the size, and calls
 * Grow first when the block is too small.
 */
#include "host/ligo/stream.h"

#include <algorithm>
#include <array>

#include "host/ligo/container.h"
#include "host/ligo/error.h"
#include "host/ligo/memory.h"

namespace host {
namespace {

/// Copies between plain pointers, which the standard library does in bulk. With spans it may go byte by byte.
class Stream final : public Object {
 public:
  static constexpr const char* kName = "LigoStream";
  static constexpr std::array kInterfaces = {Names<LigoSimpleStream>::kInterface,
                                             Names<LigoRewindableStream>::kInterface,
                                             Names<LigoPositionableStream>::kInterface};

  Stream() : grows_(true) {}
  // The whole buffer counts as content from the start. Writes go into the shared bytes themselves,
  // not into a copy.
  explicit Stream(Buffer buffer) : storage_(std::move(buffer)), size_(BytesOf(storage_).size()) {}

  std::span<const uint8_t> contents() const { return BytesOf(storage_).first(size_); }
  uint64_t position() const { return position_; }

  uint64_t Read(std::span<uint8_t> into) {
    // The subtraction can't wrap, as position_ never passes size_. At position 8 of 10, a read of
    // 5 gives 2 bytes, and the next gives 0.
    const uint64_t count = std::min<uint64_t>(into.size(), size_ - position_);
    std::copy_n(contents().data() + position_, count, into.data());
    position_ += count;
    return count;
  }

  void Write(std::span<const uint8_t> bytes) {
    const uint64_t end = position_ + bytes.size();
    // Growing may move the block, so the target address is taken afterwards. If it throws,
    // position and size are unchanged.
    if (end > BytesOf(storage_).size()) Grow(end);
    std::copy_n(bytes.data(), bytes.size(), BytesOf(storage_).data() + position_);
    position_ = end;
    size_ = std::max(size_, end);
  }

  void Seek(int64_t offset, uint32_t origin) {
    // Negative offsets rely on unsigned wrap-around. With size 10, -3 from the end gives 7, while
    // -11 wraps to a huge number that the one check below rejects.
    const uint64_t target = (origin == kLigoSeekFromEnd ? size_ : 0) + static_cast<uint64_t>(offset);
    if (target > size_) throw std::out_of_range("seek outside the stream");
    position_ = target;
  }

 private:
  void Grow(uint64_t needed) {
    if (!grows_) throw std::length_error("the stream is full");
    if (!storage_) storage_ = NewBuffer(0);
    // Half as much again is spare, so that a run of small writes seldom resizes: a need of 100
    // bytes makes a block of 150.
    ResizeBuffer(storage_, needed + needed / 2);
  }

  Buffer storage_;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
  bool grows_ = false;
};

}  // namespace

Handle NewMemoryStream() { return Make<Stream>(); }
Handle NewBufferStream(Buffer buffer) { return Make<Stream>(std::move(buffer)); }
std::span<const uint8_t> ContentsOf(LigoContainer* stream) { return Cast<Stream>(stream).contents(); }

void ProvideStreams() {
  Provide(LigoStreamFactoryInterface{
      .NewPositionableMemoryStream =
          [](LigoContainer** result) { return Guard([&] { *result = NewMemoryStream().Detach(); }); },
      .NewPositionableBufferStream =
          [](LigoContainer** result, LigoSharedBuff* buffer) {
            return Guard([&] { *result = NewBufferStream(Buffer::Retain(buffer)).Detach(); });
          },
  });
  Provide(LigoSimpleStream{
      .Read =
          [](LigoContainer* stream, uint64_t* count, void* buffer, uint64_t wanted) {
            return Guard([&] { *count = Cast<Stream>(stream).Read({static_cast<uint8_t*>(buffer), wanted}); });
          },
      .Write =
          [](LigoContainer* stream, const void* data, uint64_t count) {
            return Guard([&] { Cast<Stream>(stream).Write({static_cast<const uint8_t*>(data), count}); });
          },
  });
  // Every member is null, so each of these procedures is registered as FailLoudly.
  Provide(LigoRewindableStream{});
  Provide(LigoPositionableStream{
      .Mark = [](LigoContainer* stream,
                 uint64_t* position) { return Guard([&] { *position = Cast<Stream>(stream).position(); }); },
      .Seek = [](LigoContainer* stream, int64_t position,
                 uint32_t origin) { return Guard([&] { Cast<Stream>(stream).Seek(position, origin); }); },
  });
}

}  // namespace host
