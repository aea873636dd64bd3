/*
 * Loads the module once, on first use, and shares its entry points.
 */
#include "tests/support/fixture.h"

const host::EntryPoints& test::ModuleUnderTest() {
  static const Module module(VANTLE_MODULE_PATH);
  return module.entry_points();
}
