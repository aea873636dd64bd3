#pragma once

#include "host/quor/path_object.h"

namespace host::quor {

/// The outline of a stroke, to be filled by the non-zero rule. Throws for a style that makes no sense, and for more
/// dashes than anyone could see.
Handle StrokeOutline(const PathObject& path, const StrokeStyle& style);

}  // namespace host::quor
