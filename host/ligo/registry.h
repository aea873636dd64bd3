#pragma once

#include <array>
#include <bit>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vantle/vantle.h"

namespace host {

/// The name of an interface and the names of its procedures.
template <class Interface>
struct Names;

#define HOST_DEFINE_NAMES(name, list)                                    \
  template <>                                                            \
  struct Names<name> {                                                   \
    static constexpr const char* kInterface = #name;                     \
    static constexpr LigoProcNameEntry kProcs[] = VANTLE_NAMES_OF(list); \
  };
LIGO_INTERFACES(HOST_DEFINE_NAMES)
NOX_INTERFACES(HOST_DEFINE_NAMES)
QUOR_INTERFACES(HOST_DEFINE_NAMES)
QELT_INTERFACES(HOST_DEFINE_NAMES)
VANTLE_MAIN_INTERFACES(HOST_DEFINE_NAMES)
VANTLE_ERROR_INTERFACES(HOST_DEFINE_NAMES)
HOST_DEFINE_NAMES(QuorGStatePort, QUOR_GSTATE_PORT_PROCS)
#undef HOST_DEFINE_NAMES

template <class Interface>
using ProcArray = std::array<LigoProc, std::size(Names<Interface>::kProcs)>;

/// The lookup function that the module is started with.
LigoProc Acquire(const char* interface_name, const char* method, const char* proc_name);

/// Replacing or withdrawing a procedure moves the unregister counter.
void Register(std::string_view interface_name, LigoProcNameEntry names, LigoProc proc);
void Withdraw(std::string_view interface_name);
uint32_t* UnregisterCount();
void ClearRegistry();

/// Stands for every procedure that the reference host does not have, and ends the process.
[[noreturn]] void FailLoudly();

/// Registers an interface, with FailLoudly for each member that is null. A class of containers that has procedures of
/// its own for a common interface provides them under a name of its own.
template <class Interface>
void Provide(const Interface& procs, std::string_view name = Names<Interface>::kInterface) {
  const auto addresses = std::bit_cast<ProcArray<Interface>>(procs);
  for (size_t i = 0; i < addresses.size(); ++i) {
    Register(name, Names<Interface>::kProcs[i], addresses[i] ? addresses[i] : FailLoudly);
  }
}

/// Fills the struct of an interface with what `find` answers for each pair of names.
template <class Interface, class Find>
Interface Collect(Find find) {
  ProcArray<Interface> addresses;
  for (size_t i = 0; i < addresses.size(); ++i) {
    const LigoProcNameEntry& names = Names<Interface>::kProcs[i];
    addresses[i] = find(names);
    if (!addresses[i]) throw std::runtime_error(std::string("no such procedure: ") + names.proc_name);
  }
  return std::bit_cast<Interface>(addresses);
}

/// Looks up all procedures of a registered interface.
template <class Interface>
Interface Fetch() {
  return Collect<Interface>(
      [](LigoProcNameEntry names) { return Acquire(Names<Interface>::kInterface, names.method, names.proc_name); });
}

}  // namespace host
