#pragma once

#include <string_view>

#include "host/ligo/owned.h"

namespace host {

void ProvideAtoms();

Atom NewAtom(std::string_view text);
const char* TextOf(LigoStringAtom* atom);

/// The atom of a string that stays interned for good. No reference comes with it.
LigoStringAtom* PinAtom(std::string_view text);

}  // namespace host
