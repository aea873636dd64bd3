#pragma once

#include <cstdint>
#include <span>

#include "binder/instance_table.h"
#include "binder/shared_buffer.h"

namespace vantle {

class CLigoSimpleStream : public InstanceClient<LigoSimpleStream, LazyOrder::SimpleStreamCache> {
 public:
  using InstanceClient::InstanceClient;

  /// Answers the part of `buffer` that was filled, which is short only at the end of the stream.
  std::span<uint8_t> Read(std::span<uint8_t> buffer) const;
  void Write(std::span<const uint8_t> bytes) const;
};

class CLigoPositionableStream : public CLigoSimpleStream {
 public:
  /// A new memory stream.
  CLigoPositionableStream();

  /// A new stream over the buffer's bytes.
  explicit CLigoPositionableStream(const CLigoSharedBuff& buffer);
  explicit CLigoPositionableStream(ContainerRef stream);

  uint64_t Mark() const;
  void Seek(uint64_t position) const;

  /// Everything from the start of the stream to its end.
  CLigoSharedBuff ReadAll() const;

 private:
  const Procs<LigoPositionableStream>* positionable_;
};

}  // namespace vantle
