#pragma once

#include <string>
#include <utility>

#include "host/qelt/object.h"

namespace host::qelt {

/// Encodings, CMaps and translators.
void ProvideEncodings();

/// All encodings give a glyph its Unicode character. They differ in the name of their CMap alone.
struct Encoding final : QeltObject {
  static constexpr const char* kName = "font encoding";

  explicit Encoding(std::string name, bool predefined = false) : cmap_name(std::move(name)) { permanent = predefined; }
  std::string cmap_name;
};

}  // namespace host::qelt
