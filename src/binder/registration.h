#pragma once

#include <span>

#include "vantle/vantle.h"

namespace vantle {

struct LigoRegisterEntry {
  const char* method;
  const char* proc_name;
  LigoProc proc;
};

/// Registers the entries in order, and stops at the first that the binder refuses.
bool RegisterInterface(const char* interface_name, std::span<const LigoRegisterEntry> entries);

/// Registers all of the module's interfaces in order, and stops at the first that fails.
bool RegisterAllInterfaces();

// Each Register<Interface>() is defined next to the interface's procedures, by VANTLE_DEFINE_REGISTRATION.
#define VANTLE_DECLARE_REGISTRATION(name, list) bool Register##name();
VANTLE_MAIN_INTERFACES(VANTLE_DECLARE_REGISTRATION)
VANTLE_ERROR_INTERFACES(VANTLE_DECLARE_REGISTRATION)
#undef VANTLE_DECLARE_REGISTRATION

// Each procedure is the function that bears its proc name. The static_cast holds it to the public header's signature.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are types and parameter lists.
#define VANTLE_REGISTER_ENTRY(result, method, proc_name, parameters) \
  {#method, #proc_name, reinterpret_cast<LigoProc>(static_cast<result(*) parameters>(proc_name))},
// NOLINTEND(bugprone-macro-parentheses)

#define VANTLE_DEFINE_REGISTRATION(name, list)                            \
  bool Register##name() {                                                 \
    const LigoRegisterEntry entries[] = {list(VANTLE_REGISTER_ENTRY, _)}; \
    return RegisterInterface(#name, entries);                             \
  }

}  // namespace vantle
