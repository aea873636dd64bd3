#pragma once

#include <vector>

#include "host/ligo/owned.h"

namespace host::quor {

struct Fill {
  Handle path;
  Handle paint;
};

/// Serves as the cell of a pattern, the content of a soft mask, and the graphic of DrawGraphic.
Handle DisplayList(std::vector<Fill> fills);

/// Draws the list into any port, between a GSave and a GRestore. Throws the port's error.
void Replay(LigoContainer* display_list, LigoContainer* port);

}  // namespace host::quor
