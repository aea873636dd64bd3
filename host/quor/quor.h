#pragma once

#include "host/quor/color_space.h"
#include "host/quor/dictionary.h"
#include "host/quor/display_list.h"
#include "host/quor/function.h"
#include "host/quor/image.h"
#include "host/quor/paint.h"
#include "host/quor/path.h"

/// The reference graphics library. Its objects do not change once they are made, ports and dictionaries apart. The
/// functions here throw for a handle of the wrong kind, and no injected fault reaches them.
namespace host::quor {

/// Registers its interfaces with the binder.
void Install();

}  // namespace host::quor
