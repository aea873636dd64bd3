#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "binder/client.h"
#include "binder/procs.h"

/// Static tables: one for each interface that is looked up by name, fetched again whenever the binder's unregister
/// counter has moved. Threads that refresh one at the same time write the same procedures, so there is no lock.
namespace vantle {

/// How a missing procedure is answered once start-up is over.
enum class Binding : uint8_t {
  Strict,    ///< An exception: the module cannot go on without the interface.
  Optional,  ///< An unavailable interface: the caller goes on without it.
};

/// Fetches a whole table, last procedure first. A missing one answers false or, under strict binding, throws.
bool AcquireStaticProcs(const char* interface_name, std::span<const LigoProcNameEntry> names, std::span<ProcSlot> slots,
                        Binding binding);

[[noreturn]] void ThrowMissingInterface();

template <class Interface>
struct StaticTable {
  Procs<Interface> procs;
  std::atomic<uint64_t> stamp = 0;
};

template <class Interface>
inline constinit StaticTable<Interface> gStaticTable;

/// Makes a table current. Null while the module is not started.
template <class Interface, Binding kBinding = Binding::Strict>
const Procs<Interface>* Ensure() {
  auto& [procs, stamp] = gStaticTable<Interface>;
  const uint64_t now = CurrentStamp();
  if (stamp.load(std::memory_order_acquire) != now) [[unlikely]] {
    if (!AcquireStaticProcs(procs.kInterfaceName, procs.kNames, procs.slots, kBinding)) return nullptr;
    stamp.store(now, std::memory_order_release);
  }
  return &procs;
}

/// For an interface that the caller cannot do without.
template <class Interface>
const Procs<Interface>& Require() {
  const Procs<Interface>* procs = Ensure<Interface>();
  if (!procs) ThrowMissingInterface();
  return *procs;
}

/// For an interface that the caller can do without, such as a factory: null when it cannot be had.
template <class Interface>
const Procs<Interface>* IfAvailable() noexcept {
  return Ensure<Interface, Binding::Optional>();
}

/// A table as it was last fetched. This serves the core interfaces, which start-up binds, and the release of what was
/// acquired through the table.
template <class Interface>
const Procs<Interface>& Bound() noexcept {
  return gStaticTable<Interface>.procs;
}

}  // namespace vantle
