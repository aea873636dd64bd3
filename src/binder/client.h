#pragma once

#include <atomic>
#include <cstdint>

#include "vantle/ligo.h"

namespace vantle {

// The state of the binder client. Only start-up and teardown write it.
extern LigoAcquireProc gLigoAcquireProc;  ///< Null while the module is not started.
extern Ligo gLigoBootstrap;               ///< A procedure that was not fetched is null.
extern uint32_t* gLigoUnregisterCount;
extern uint32_t gLigoGeneration;  ///< Counts bootstraps: the next binder's counter may well repeat a value.
extern int32_t gLigoPrimaryInstanceOffset;
extern bool gLigoStrictBinding;  ///< Once set, a missing procedure is an exception.

/// Binds the core interfaces and initialises the lazy-terminate list, unless that has been done.
bool LigoClientInitialize(LigoAcquireProc acquire);
void LigoClientTerminate() noexcept;

/// What a table of procedures is stamped with when it is fetched. Never 0.
inline uint64_t CurrentStamp() {
  return uint64_t{gLigoGeneration} << 32 | std::atomic_ref(*gLigoUnregisterCount).load(std::memory_order_relaxed);
}

inline const LigoPrimaryInstance& PrimaryInstanceOf(const LigoContainer& container) {
  return *reinterpret_cast<const LigoPrimaryInstance*>(reinterpret_cast<const char*>(&container) +
                                                       gLigoPrimaryInstanceOffset);
}

}  // namespace vantle
