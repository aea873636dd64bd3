#include "binder/static_table.h"

#include "binder/errors.h"

namespace vantle {

bool AcquireStaticProcs(const char* interface_name, std::span<const LigoProcNameEntry> names, std::span<ProcSlot> slots,
                        Binding binding) {
  if (!gLigoAcquireProc) return false;
  for (size_t i = names.size(); i-- > 0;) {
    const LigoProc proc = gLigoAcquireProc(interface_name, names[i].method, names[i].proc_name);
    if (!proc && gLigoStrictBinding && binding == Binding::Strict) throw CLigoError("", "Ligo", 0);
    if (!proc) return false;
    slots[i].store(proc, std::memory_order_relaxed);
  }
  return true;
}

void ThrowMissingInterface() { throw CLigoError("Missing Interface", "Ligo", 0); }

}  // namespace vantle
