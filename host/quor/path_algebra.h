#pragma once

#include <cstdint>

#include "host/quor/path_object.h"

// The procedures of the same names. Each answers an operand itself, or keeps its curves, when there is nothing to
// resolve.
namespace host::quor {

Handle Optimize(PathObject& path);
Handle Union(PathObject& first, PathObject& second);
Handle Intersect(PathObject& first, PathObject& second);

/// The answer of InPath for the box without its border.
int32_t Locate(const PathObject& path, const Box& box);

}  // namespace host::quor
