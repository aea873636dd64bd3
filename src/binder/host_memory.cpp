// The module's own memory comes from the host. Only the loadable module links this file, and it exports none of it, so
// the host's allocations are not affected.

#include <algorithm>
#include <cstddef>
#include <new>

#include "binder/errors.h"
#include "binder/static_table.h"

#ifdef __GLIBCXX__
namespace __gnu_cxx {  // NOLINT(bugprone-reserved-identifier)
void __freeres();      // NOLINT(bugprone-reserved-identifier)
}

// The module's private copy of the C++ runtime sets aside memory for exceptions, and would keep it when unloaded.
[[gnu::destructor]] static void FreeRuntimeReserve() { __gnu_cxx::__freeres(); }
#endif

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return vantle::Bound<LigoMemoryInterface>().Alloc(std::max<size_t>(size, 1));
}

void* operator new(size_t size) {
  void* block = operator new(size, std::nothrow);
  if (!block) vantle::ThrowBadAlloc();
  return block;
}

void operator delete(void* block) noexcept {
  if (block) vantle::Bound<LigoMemoryInterface>().Free(block);
}

void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* block, size_t) noexcept { operator delete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, size_t) noexcept { operator delete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { operator delete(block); }
