/*
 * Hands out a constant table of the linked-in entry points.
 */
#include "tests/support/fixture.h"

const host::EntryPoints& test::ModuleUnderTest() {
  static constexpr EntryPoints kLinked = {VantleGetVersion, VantleInitialize, VantleTerminate};
  return kLinked;
}
