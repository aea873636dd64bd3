// For a host built where AGG is not to be had.

#include <stdexcept>

#include "host/quor/quor.h"
#include "host/quor/stroker.h"

namespace host::quor {

bool CanStroke() { return false; }

Handle StrokeOutline(const PathObject& /*path*/, const StrokeStyle& /*style*/) {
  throw std::runtime_error("this host was built without AGG, and strokes no paths");
}

}  // namespace host::quor
