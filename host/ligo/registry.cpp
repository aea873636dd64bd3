/*
 * Keeps the host's procedures in a map from interface name to pairs of method and procedure name,
 * guarded by one mutex. Register and Withdraw change it and Acquire reads it. A counter, whose
 * address UnregisterCount lends, moves when a procedure is replaced or withdrawn.
 */
#include "host/ligo/registry.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace host {
namespace {

using Procs = std::map<std::pair<std::string, std::string>, LigoProc>;

std::mutex mutex;
std::map<std::string, Procs, std::less<>> interfaces;
uint32_t unregister_count = 0;

// Readers hold the counter's address and take no mutex, so the increment is atomic.
void MoveCounter() { ++std::atomic_ref(unregister_count); }

}  // namespace

LigoProc Acquire(const char* interface_name, const char* method, const char* proc_name) {
  const std::lock_guard lock(mutex);
  const auto procs = interfaces.find(interface_name);
  if (procs == interfaces.end()) return nullptr;
  const auto proc = procs->second.find({method, proc_name});
  return proc == procs->second.end() ? nullptr : proc->second;
}

void Register(std::string_view interface_name, LigoProcNameEntry names, LigoProc proc) {
  const std::lock_guard lock(mutex);
  LigoProc& slot = interfaces[std::string(interface_name)][{names.method, names.proc_name}];
  // A new slot is null, so neither a first registration nor the same address again moves the
  // counter.
  if (slot && slot != proc) MoveCounter();
  slot = proc;
}

void Withdraw(std::string_view interface_name) {
  const std::lock_guard lock(mutex);
  if (interfaces.erase(std::string(interface_name)) != 0) MoveCounter();
}

uint32_t* UnregisterCount() { return &unregister_count; }

void ClearRegistry() {
  const std::lock_guard lock(mutex);
  interfaces.clear();
  unregister_count = 0;
}

void FailLoudly() {
  std::fputs("A procedure was called that the reference host does not have.\n", stderr);
  std::abort();
}

}  // namespace host
