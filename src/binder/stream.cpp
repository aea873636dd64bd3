#include "binder/stream.h"

#include <algorithm>

#include "binder/checked.h"
#include "binder/errors.h"

namespace vantle {
namespace {

const Procs<LigoPositionableStream>* BindPositionable(LigoContainer* stream) {
  if (!stream) ThrowInvalidContainer();
  BindProcs<LigoRewindableStream, LazyOrder::RewindableStreamCache>(stream);
  return &BindProcs<LigoPositionableStream, LazyOrder::PositionableStreamCache>(stream);
}

}  // namespace

std::span<uint8_t> CLigoSimpleStream::Read(std::span<uint8_t> buffer) const {
  const auto count =
      Result<uint64_t>([&](uint64_t* result) { return procs().Read(handle(), result, buffer.data(), buffer.size()); });
  return buffer.first(std::min<uint64_t>(count, buffer.size()));
}

void CLigoSimpleStream::Write(std::span<const uint8_t> bytes) const {
  Check(procs().Write(handle(), bytes.data(), bytes.size()));
}

CLigoPositionableStream::CLigoPositionableStream()
    : CLigoPositionableStream(CreatedBy<LigoStreamFactoryInterface>(
          [](auto& factory, auto* result) { return factory.NewPositionableMemoryStream(result); })) {}

CLigoPositionableStream::CLigoPositionableStream(const CLigoSharedBuff& buffer)
    : CLigoPositionableStream(CreatedBy<LigoStreamFactoryInterface>(
          [&](auto& factory, auto* result) { return factory.NewPositionableBufferStream(result, buffer.handle()); })) {}

CLigoPositionableStream::CLigoPositionableStream(ContainerRef stream)
    : CLigoSimpleStream(std::move(stream)), positionable_(BindPositionable(handle())) {}

uint64_t CLigoPositionableStream::Mark() const {
  return Result<uint64_t>([&](uint64_t* position) { return positionable_->Mark(handle(), position); });
}

void CLigoPositionableStream::Seek(uint64_t position) const {
  Check(positionable_->Seek(handle(), Narrow<int64_t>(position, "Invalid Offset"), kLigoSeekFromStart));
}

CLigoSharedBuff CLigoPositionableStream::ReadAll() const {
  Check(positionable_->Seek(handle(), 0, kLigoSeekFromEnd));
  CLigoSharedBuff contents(Mark());
  Seek(0);
  if (Read(contents.bytes()).size() != contents.bytes().size()) ThrowMemoryCopyError();
  return contents;
}

}  // namespace vantle
