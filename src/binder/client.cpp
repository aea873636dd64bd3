/*
 * Starts and stops the link to the host's binder. Bootstrap fetches the bootstrap procedures
 * first, then the container, error, string and memory tables, and last sets up the lazy-terminate
 * list. A failed start keeps its acquire procedure, so that it can be retried or terminated.
 */
#include "binder/client.h"

#include <algorithm>
#include <array>
#include <bit>

#include "binder/errors.h"
#include "binder/lazy_terminate.h"
#include "binder/static_table.h"

namespace vantle {
namespace {

// Gives CurrentStamp something to read before the first start.
uint32_t counter_before_start = 0;
bool is_usable = false;

// Held bare: a host that exits without VantleTerminate must not be called from a static destructor.
LigoError* gLigoCoreError0 = nullptr;
LigoError* gLigoCoreError1 = nullptr;

// Puts the new error in the slot and releases the old one; null just empties the slot.
void Keep(LigoError*& slot, LigoError* error) { ErrorRef::Adopt(std::exchange(slot, error)); }

bool FetchBootstrapProcs() {
  std::array<LigoProc, kProcCount<Ligo>> procs;
  std::ranges::transform(Procs<Ligo>::kNames, procs.begin(), [](const LigoProcNameEntry& names) {
    return gLigoAcquireProc(Procs<Ligo>::kInterfaceName, names.method, names.proc_name);
  });
  // The names have to be in the order of the struct's members. The table is stored even when
  // incomplete, so failures can be reported if LigoReportError was found.
  gLigoBootstrap = std::bit_cast<Ligo>(procs);
  return std::ranges::find(procs, nullptr) == procs.end();
}

bool InitCoreErrors() {
  const auto* errors = Ensure<LigoErrorInterface>();
  if (!errors) return false;
  Keep(gLigoCoreError0, errors->GetCoreError(0));
  Keep(gLigoCoreError1, errors->GetCoreError(kLigoOutOfMemoryId));
  // Only the first error is required.
  return gLigoCoreError0 != nullptr;
}

void DropCoreErrors() {
  Keep(gLigoCoreError0, nullptr);
  Keep(gLigoCoreError1, nullptr);
}

bool Bootstrap() {
  // Comes before any table is fetched, so that stamps of an earlier start no longer match.
  ++gLigoGeneration;
  // Until the core tables are bound, a missing procedure makes the start answer false instead of
  // throwing.
  gLigoStrictBinding = false;
  if (!FetchBootstrapProcs()) return false;
  uint32_t* counter = gLigoBootstrap.LigoGetUnregisterCountAddr();
  if (!counter) return false;
  gLigoUnregisterCount = counter;

  const auto* containers = Ensure<LigoContainerInterface>();
  if (!containers) return false;
  gLigoPrimaryInstanceOffset = containers->GetOffsetToPrimaryInstance();
  if (!InitCoreErrors() || !Ensure<LigoStringInterface>() || !Ensure<LigoMemoryInterface>()) return false;
  gLigoStrictBinding = true;
  return InitLazyTerminateList();
}

}  // namespace

LigoAcquireProc gLigoAcquireProc = nullptr;
Ligo gLigoBootstrap = {};
uint32_t* gLigoUnregisterCount = &counter_before_start;
uint32_t gLigoGeneration = 1;
int32_t gLigoPrimaryInstanceOffset = 0;
bool gLigoStrictBinding = false;

bool LigoClientInitialize(LigoAcquireProc acquire) {
  if (is_usable) return true;
  if (!acquire) return false;
  DropCoreErrors();  // Those of a failed attempt, while the error table is still that attempt's.
  gLigoAcquireProc = acquire;
  is_usable = Bootstrap();
  return is_usable;
}

void LigoClientTerminate() noexcept {
  if (!gLigoAcquireProc) return;
  // The list and the errors go while the acquire procedure is still set; clearing it makes a
  // second call do nothing.
  TerminateLazyTerminateList();
  DropCoreErrors();
  gLigoAcquireProc = nullptr;
  is_usable = false;
}

}  // namespace vantle
