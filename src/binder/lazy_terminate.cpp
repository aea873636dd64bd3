#include "binder/lazy_terminate.h"

namespace vantle {
namespace {

constinit LazyTerminate* gLazyTerminateList = nullptr;

bool TryInit(LazyTerminate& object) noexcept {
  try {
    return object.Init();
  } catch (...) {
    return false;
  }
}

}  // namespace

LazyTerminate::LazyTerminate(LazyOrder order) noexcept : order_(order) {
  LazyTerminate** link = &gLazyTerminateList;
  while (*link && (*link)->order_ > order) link = &(*link)->older_;
  older_ = *link;
  *link = this;
}

LazyTerminate::~LazyTerminate() {
  LazyTerminate** link = &gLazyTerminateList;
  while (*link != this) link = &(*link)->older_;
  *link = older_;
}

bool InitLazyTerminateList() noexcept {
  LazyTerminate* failed = gLazyTerminateList;
  while (failed && TryInit(*failed)) failed = failed->older_;
  if (!failed) return true;
  for (LazyTerminate* object = gLazyTerminateList; object != failed; object = object->older_) object->Terminate();
  return false;
}

void TerminateLazyTerminateList() noexcept {
  for (LazyTerminate* object = gLazyTerminateList; object; object = object->older_) object->Terminate();
}

}  // namespace vantle
