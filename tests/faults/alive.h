#pragma once

#include <array>

#include "host/ligo/accounting.h"

namespace test {

/// All of the host's live counts, for finding leaks while some objects are meant to live on.
inline auto CountAlive() {
  using enum host::Resource;
  return std::array{Alive(Block),          Alive(SharedBuffer), Alive(AtomReference),
                    Alive(ErrorReference), Alive(Container),    Alive(EngineObject)};
}

}  // namespace test
