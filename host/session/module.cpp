/*
 * Loads the module's library from a path and looks up its entry points. A few functions with the
 * same names on either platform hide how that is done. The constructor throws when the library or
 * an export is missing, and library_ then closes whatever was opened.
 */
#include "host/session/module.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {
namespace {

#ifdef _WIN32
void* Open(const std::string& path) { return LoadLibraryA(path.c_str()); }
void Close(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
std::string LastError() { return "error " + std::to_string(GetLastError()); }
LigoProc Find(void* library, const char* name) {
  return reinterpret_cast<LigoProc>(GetProcAddress(static_cast<HMODULE>(library), name));
}
#else
// Binding everything at once makes an unresolved function fail here, not at its first call.
void* Open(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void Close(void* library) { dlclose(library); }
std::string LastError() { return dlerror(); }
LigoProc Find(void* library, const char* name) { return reinterpret_cast<LigoProc>(dlsym(library, name)); }
#endif

// The type comes from the field being filled, and nothing compares it with the exported function's
// real signature.
template <class Function>
void Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(Find(library, name));
  if (!function) throw std::runtime_error(std::string("the module does not export ") + name);
}

}  // namespace

Module::Module(const std::string& path) : library_(Open(path), Close), entry_points_() {
  if (!library_) throw std::runtime_error("cannot load " + path + ": " + LastError());
  Resolve(library_.get(), "VantleGetVersion", entry_points_.GetVersion);
  Resolve(library_.get(), "VantleInitialize", entry_points_.Initialize);
  Resolve(library_.get(), "VantleTerminate", entry_points_.Terminate);
}

}  // namespace host
