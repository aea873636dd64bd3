#pragma once

#include <cstdint>
#include <span>

#include "binder/host_ref.h"

namespace vantle {

/// A block of the host's bytes. Copies share it; an empty holder has no bytes.
class CLigoSharedBuff {
 public:
  CLigoSharedBuff() = default;

  /// A new buffer whose bytes are undefined.
  explicit CLigoSharedBuff(uint64_t size);
  explicit CLigoSharedBuff(HostRef<LigoSharedBuff> buffer);

  static CLigoSharedBuff Retain(LigoSharedBuff* buffer) {
    return CLigoSharedBuff(HostRef<LigoSharedBuff>::Retain(buffer));
  }

  static CLigoSharedBuff CopyOf(std::span<const std::byte> bytes);

  LigoSharedBuff* handle() const noexcept { return buffer_.get(); }
  [[nodiscard]] LigoSharedBuff* Detach() && noexcept { return buffer_.Detach(); }

  std::span<uint8_t> bytes() const noexcept { return buffer_ ? bytes_ : std::span<uint8_t>(); }

  /// The whole records of type T that the bytes hold.
  template <class T>
  std::span<const T> As() const noexcept {
    return {reinterpret_cast<const T*>(bytes().data()), bytes().size() / sizeof(T)};
  }

 private:
  HostRef<LigoSharedBuff> buffer_;
  std::span<uint8_t> bytes_;
};

}  // namespace vantle
