#pragma once

#include <array>
#include <atomic>
#include <cstddef>

#include "vantle/vantle.h"

namespace vantle {

template <class Interface>
inline constexpr size_t kProcCount = sizeof(Interface) / sizeof(LigoProc);

/// Tables are refreshed while other threads call through them, hence the atomics.
using ProcSlot = std::atomic<LigoProc>;

/// The fetched procedures of an interface, as member functions, with the names that they are fetched by.
template <class Interface>
struct Procs;

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are types and names.
#define VANTLE_DEFINE_CALLER(result, method, proc_name, parameters)                                             \
  template <class... Arguments>                                                                                 \
  result method(Arguments... arguments) const {                                                                 \
    const LigoProc address = slots[offsetof(Table, method) / sizeof(LigoProc)].load(std::memory_order_relaxed); \
    return reinterpret_cast<decltype(Table::method)>(address)(arguments...);                                    \
  }
#define VANTLE_NO_CALLER(method, proc_name)
#define VANTLE_DEFINE_PROCS(name, list)                                  \
  template <>                                                            \
  struct Procs<name> {                                                   \
    using Table = name;                                                  \
    static constexpr const char* kInterfaceName = #name;                 \
    static constexpr LigoProcNameEntry kNames[] = VANTLE_NAMES_OF(list); \
    std::array<ProcSlot, kProcCount<name>> slots = {};                   \
    list(VANTLE_DEFINE_CALLER, VANTLE_NO_CALLER)                         \
  };
// NOLINTEND(bugprone-macro-parentheses)

LIGO_INTERFACES(VANTLE_DEFINE_PROCS)
NOX_INTERFACES(VANTLE_DEFINE_PROCS)
QUOR_INTERFACES(VANTLE_DEFINE_PROCS)
QELT_INTERFACES(VANTLE_DEFINE_PROCS)
VANTLE_MAIN_INTERFACES(VANTLE_DEFINE_PROCS)
VANTLE_ERROR_INTERFACES(VANTLE_DEFINE_PROCS)
VANTLE_DEFINE_PROCS(QuorGStatePort, QUOR_GSTATE_PORT_PROCS)

#undef VANTLE_DEFINE_PROCS
#undef VANTLE_NO_CALLER
#undef VANTLE_DEFINE_CALLER

}  // namespace vantle
