#include "binder/shared_buffer.h"

#include <algorithm>

#include "binder/errors.h"

namespace vantle {

CLigoSharedBuff::CLigoSharedBuff(uint64_t size)
    : buffer_(Allocated(Require<LigoSharedBuffInterface>().NewBuffer(size, nullptr, nullptr, nullptr, nullptr))),
      bytes_(static_cast<uint8_t*>(Bound<LigoSharedBuffInterface>().GetBuffer(handle())), size) {}

CLigoSharedBuff::CLigoSharedBuff(HostRef<LigoSharedBuff> buffer) : buffer_(std::move(buffer)) {
  if (!buffer_) return;
  const auto& buffers = Bound<LigoSharedBuffInterface>();
  auto* data = static_cast<uint8_t*>(buffers.GetBuffer(handle()));
  bytes_ = {data, buffers.GetSize(handle())};
}

CLigoSharedBuff CLigoSharedBuff::CopyOf(std::span<const std::byte> bytes) {
  CLigoSharedBuff buffer(bytes.size());
  std::ranges::copy(bytes, std::as_writable_bytes(buffer.bytes()).begin());
  return buffer;
}

}  // namespace vantle
