#pragma once

#include <map>
#include <string>

#include "host/ligo/owned.h"

namespace test {

/// Tiny host objects that between them lead the port down each of its roads. All lie within 20 units of the origin.
/// Having fonts, they belong to one thread at a time.
struct Props {
  using Shelf = std::map<std::string, host::Handle>;

  Props();

  Shelf paths;
  Shelf functions;
  Shelf images;
  Shelf paints;
  Shelf texts;
  Shelf text_lists;
  Shelf dictionaries;
};

}  // namespace test
