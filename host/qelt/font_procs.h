#pragma once

namespace host::qelt {

/// Font dictionaries and font instances.
void ProvideFonts();

}  // namespace host::qelt
