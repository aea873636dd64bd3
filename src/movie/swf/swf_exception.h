#pragma once

#include "binder/errors.h"

namespace vantle {

/// A movie that cannot be written as it stands.
class SwfException : public VarnException {
 public:
  enum class Code { RunTooLong = 0, IncompleteCharacter = 5 };

  explicit SwfException(Code code)
      : VarnException(code == Code::RunTooLong ? "a glyph run is too long" : "a frame's character is not defined") {}
};

}  // namespace vantle
