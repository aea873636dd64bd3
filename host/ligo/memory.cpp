/*
 * Provides sized memory blocks and, on top of them, reference-counted shared buffers. Each block
 * has a hidden header with its size in front of the address handed out, which lets resizing and
 * freeing keep the byte totals right. A buffer owns such a block unless the caller brings its own
 * data and release procedure.
 */
#include "host/ligo/memory.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#include "host/ligo/accounting.h"
#include "host/ligo/registry.h"

struct LigoSharedBuff {
  std::atomic<int64_t> references = 1;
  std::span<uint8_t> bytes;
  void (*release)(void*) = nullptr;
};

namespace host {
namespace {

// The alignment pads the header so that the address right after it suits any ordinary type, as
// memory from malloc does.
struct alignas(std::max_align_t) BlockHeader {
  int64_t size;
};

// Caps a single block, not the total; the default is 4 GiB.
std::atomic<uint64_t> block_limit = uint64_t{1} << 32;
std::atomic<int64_t> bytes_in_use;
std::atomic<int64_t> peak_bytes;

void CountBytes(int64_t change) {
  // The atomic add returns the old value, so the change is added again to get the current total.
  const int64_t now = bytes_in_use.fetch_add(change, std::memory_order_relaxed) + change;
  if (now > peak_bytes.load(std::memory_order_relaxed)) peak_bytes.store(now, std::memory_order_relaxed);
}

BlockHeader* HeaderOf(void* block) { return block ? static_cast<BlockHeader*>(block) - 1 : nullptr; }

// Without data, the buffer allocates a block and frees it itself, whatever release was passed.
// With data, release may be null, and the memory then stays with the caller. Returns null, with
// nothing counted, if the block cannot be had.
LigoSharedBuff* MakeBuffer(uint64_t size, void* data, void (*release)(void*)) {
  auto buffer = std::make_unique<LigoSharedBuff>();
  buffer->release = data ? release : FreeBlock;
  if (!data) data = ResizeBlock(nullptr, size);
  if (!data) return nullptr;
  buffer->bytes = {static_cast<uint8_t*>(data), size};
  Count(Resource::SharedBuffer, 1);
  return buffer.release();
}

}  // namespace

// Null allocates a new block. On failure the old block and its counts stay as they were, so the
// caller still has to free it. A size of zero still gives a real block, because the header takes
// space.
void* ResizeBlock(void* block, uint64_t size) noexcept {
  if (size > block_limit.load(std::memory_order_relaxed)) return nullptr;
  const bool is_new = block == nullptr;
  // Read before the resize, which may move the block. Going from 100 bytes to 40 then counts -60.
  const int64_t old_size = is_new ? 0 : HeaderOf(block)->size;
  auto* header = static_cast<BlockHeader*>(std::realloc(HeaderOf(block), sizeof(BlockHeader) + size));
  if (!header) return nullptr;
  header->size = static_cast<int64_t>(size);
  CountBytes(header->size - old_size);
  if (is_new) Count(Resource::Block, 1);
  return header + 1;
}

void FreeBlock(void* block) noexcept {
  if (!block) return;
  CountBytes(-HeaderOf(block)->size);
  Count(Resource::Block, -1);
  std::free(HeaderOf(block));
}

void SetBlockLimit(uint64_t size) noexcept { block_limit = size; }

// The next peak is measured from what is in use now, not from zero.
int64_t TakePeakBytes() noexcept { return peak_bytes.exchange(bytes_in_use); }

Buffer NewBuffer(uint64_t size) {
  LigoSharedBuff* buffer = MakeBuffer(size, nullptr, nullptr);
  if (!buffer) throw std::bad_alloc();
  return Buffer::Adopt(buffer);
}

Buffer NewBuffer(std::span<const uint8_t> bytes) {
  Buffer buffer = NewBuffer(bytes.size());
  std::copy_n(bytes.data(), bytes.size(), BytesOf(buffer).data());
  return buffer;
}

// Only for a buffer whose bytes came from ResizeBlock, as the size is read from the header in
// front of them. Spans taken earlier may dangle afterwards; if this throws, the buffer keeps its
// old bytes.
void ResizeBuffer(LigoSharedBuff* buffer, uint64_t size) {
  void* data = ResizeBlock(buffer->bytes.data(), size);
  if (!data) throw std::bad_alloc();
  buffer->bytes = {static_cast<uint8_t*>(data), size};
}

std::span<uint8_t> BytesOf(LigoSharedBuff* buffer) { return buffer ? buffer->bytes : std::span<uint8_t>(); }

void AddReference(LigoSharedBuff* buffer) noexcept { ++buffer->references; }

void DropReference(LigoSharedBuff* buffer) noexcept {
  if (--buffer->references > 0) return;
  // Frees the buffer's record on leaving, after the bytes have been released through it.
  const std::unique_ptr<LigoSharedBuff> last(buffer);
  if (last->release) last->release(last->bytes.data());
  Count(Resource::SharedBuffer, -1);
}

void ProvideMemory() {
  Provide(LigoMemoryInterface{
      .Alloc = [](uint64_t size) { return AllocationFails() ? nullptr : ResizeBlock(nullptr, size); },
      .Realloc = [](void* block, uint64_t size) { return AllocationFails() ? nullptr : ResizeBlock(block, size); },
      .Free = FreeBlock,
  });
  Provide(LigoSharedBuffInterface{
      .NewBuffer = [](uint64_t size, void* data, void (*release)(void*), void*,
                      void*) { return AllocationFails() ? nullptr : MakeBuffer(size, data, release); },
      .AddRef = AddReference,
      .Release = DropReference,
      .GetBuffer = [](LigoSharedBuff* buffer) -> void* { return buffer->bytes.data(); },
      .GetSize = [](LigoSharedBuff* buffer) -> uint64_t { return buffer->bytes.size(); },
  });
}

}  // namespace host
