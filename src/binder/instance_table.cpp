#include "binder/instance_table.h"

#include "binder/errors.h"

namespace vantle {

const char* SignatureOf(const LigoContainer* container) {
  const char* signature = container ? PrimaryInstanceOf(*container).signature : nullptr;
  if (!signature) ThrowLigoErrorMessage("couldn't get signature");
  return signature;
}

bool FillInstanceProcs(std::span<const LigoProcNameEntry> names, LigoContainer* container, std::span<ProcSlot> slots) {
  for (size_t i = 0; i < names.size(); ++i) {
    const CLigoStringAtom proc_name(names[i].proc_name);
    const CLigoStringAtom method(names[i].method);
    const auto proc = Result<LigoProc>([&](LigoProc* result) {
      return Bound<LigoContainerInterface>().GetMethod(result, container, method.handle(), proc_name.handle(), 0);
    });
    if (!proc) return false;
    slots[i].store(proc, std::memory_order_relaxed);
  }
  return true;
}

}  // namespace vantle
