/*
 * Runs the providers one after another; each registers the C procedures of its own part.
 */
#include "host/quor/quor.h"

#include "host/quor/providers.h"

namespace host::quor {

void Install() {
  ProvideColorSpaces();
  ProvideDictionaries();
  ProvideDisplayLists();
  ProvideFunctions();
  ProvideImages();
  ProvidePaints();
  ProvidePaths();
  ProvideRasterPorts();
  ProvideSharedPaths();
}

}  // namespace host::quor
