#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/ligo/owned.h"

/// The reference object model.
namespace host::nox {

/// Registers its interfaces with the binder.
void Install();

Handle Number(double value);
Handle String(std::string text);
Handle Array(std::vector<Handle> elements);
Handle Dict(std::map<std::string, Handle> entries);

/// These throw for an object of another kind.
const std::string& TextOf(LigoContainer* string);
const std::vector<Handle>& ElementsOf(LigoContainer* array);

}  // namespace host::nox
