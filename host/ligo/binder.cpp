/*
 * Fills the registry with the core services and empties it again at the end. The constructor first
 * clears faults and reports left from earlier use, then provides the binder's own interface and
 * the services for memory, atoms, errors, containers and streams. Reports gather under a mutex.
 */
#include "host/ligo/binder.h"

#include <mutex>
#include <utility>

#include "host/ligo/accounting.h"
#include "host/ligo/atom.h"
#include "host/ligo/container.h"
#include "host/ligo/error.h"
#include "host/ligo/memory.h"
#include "host/ligo/registry.h"
#include "host/ligo/stream.h"

namespace host {
namespace {

std::mutex reports_mutex;
std::vector<std::string> reports;

void ReportError(const char* message) {
  const std::lock_guard lock(reports_mutex);
  reports.emplace_back(message);
}

}  // namespace

Binder::Binder() {
  DisarmFaults();
  TakeReports();
  Provide(Ligo{
      .LigoRegisterProcAddress = [](const char* interface_name, const char* method, const char* proc_name,
                                    LigoProc proc) -> int32_t {
        // An injected fault answers 0 and registers nothing.
        if (CallFails()) return 0;
        Register(interface_name, {method, proc_name}, proc);
        return 1;
      },
      .LigoReportError = ReportError,
      .LigoUnregisterInterface = [](const char* interface_name) { Withdraw(interface_name); },
      .LigoGetUnregisterCountAddr = UnregisterCount,
  });
  ProvideMemory();
  ProvideAtoms();
  ProvideErrors();
  ProvideContainers();
  ProvideStreams();
}

// The reports are left alone, so TakeReports can still fetch them after the binder is gone.
Binder::~Binder() { ClearRegistry(); }

std::vector<std::string> TakeReports() {
  const std::lock_guard lock(reports_mutex);
  return std::exchange(reports, {});
}

}  // namespace host
