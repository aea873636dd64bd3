/*
 * Compares the implementation atom by pointer with the container's primary instance first, and
 * asks the host only when that differs; a null instance throws.
 */
#include "binder/container.h"

namespace vantle {

void* GetInstance(LigoContainer* container, const CLigoStringAtom& implementation) {
  void* instance = nullptr;
  if (container && PrimaryInstanceOf(*container).implementation == implementation.c_str()) {
    instance = PrimaryInstanceOf(*container).instance;
  } else {
    Check(Bound<LigoContainerInterface>().NGetInstance(&instance, container, implementation.handle()));
  }
  if (!instance) ThrowInvalidContainer();
  return instance;
}

}  // namespace vantle
