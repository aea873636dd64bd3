#pragma once

#include <cstdint>
#include <span>

#include "host/ligo/owned.h"

namespace host {

void ProvideStreams();

/// An empty stream that grows.
Handle NewMemoryStream();

/// A stream over the bytes of a buffer. Writing past their end fails.
Handle NewBufferStream(Buffer buffer);

/// All that a stream holds, valid until it is next written.
std::span<const uint8_t> ContentsOf(LigoContainer* stream);

}  // namespace host
