#pragma once

#include "host/ligo/owned.h"

namespace host::quor {

/// An empty one.
Handle Dictionary();

/// For the group "BlendMode": an SWF blend mode, as a Nox number under "mode".
Handle BlendModeDictionary(double mode);

/// For the group "FilterAttributes": a QuorFilterRecord with this display list under "Filter".
Handle FilterDictionary(Handle graphic);

}  // namespace host::quor
