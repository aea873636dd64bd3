#include "binder/client.h"
#include "binder/registration.h"
#include "vantle/vantle.h"

// The linker's export list names these three, and nothing else.
#pragma GCC visibility push(default)

uint32_t VantleGetVersion() { return kVantleVersion; }

int32_t VantleInitialize(LigoAcquireProc acquire) {
  try {
    return vantle::LigoClientInitialize(acquire) && vantle::RegisterAllInterfaces();
  } catch (...) {
    return 0;
  }
}

void VantleTerminate() { vantle::LigoClientTerminate(); }

#pragma GCC visibility pop
