#pragma once

#include <cstdint>
#include <span>

#include "host/ligo/owned.h"

namespace host {

void ProvideMemory();

/// The blocks behind LigoMemoryInterface, buffers and memory streams. Null when the size is over the limit.
void* ResizeBlock(void* block, uint64_t size) noexcept;
void FreeBlock(void* block) noexcept;

/// The largest block that the host gives out; 4 GiB at first.
void SetBlockLimit(uint64_t size) noexcept;

/// The most bytes that were in blocks at one time since the last call.
int64_t TakePeakBytes() noexcept;

/// These throw std::bad_alloc. The first leaves its bytes undefined.
Buffer NewBuffer(uint64_t size);
Buffer NewBuffer(std::span<const uint8_t> bytes);

/// For a buffer from NewBuffer that is not shared. Keeps its bytes, which for a large one seldom takes a copy. Throws
/// std::bad_alloc, and has then changed nothing.
void ResizeBuffer(LigoSharedBuff* buffer, uint64_t size);

/// Empty for null.
std::span<uint8_t> BytesOf(LigoSharedBuff* buffer);

}  // namespace host
