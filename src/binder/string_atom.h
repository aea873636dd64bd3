#pragma once

#include <string_view>

#include "binder/host_ref.h"

namespace vantle {

/// An interned host string. An empty holder reads as the empty string.
class CLigoStringAtom {
 public:
  CLigoStringAtom() = default;
  explicit CLigoStringAtom(const char* text);
  explicit CLigoStringAtom(HostRef<LigoStringAtom> atom) noexcept;

  static CLigoStringAtom Retain(LigoStringAtom* atom) { return CLigoStringAtom(HostRef<LigoStringAtom>::Retain(atom)); }

  LigoStringAtom* handle() const noexcept { return atom_.get(); }

  /// Equal strings give the same pointer.
  const char* c_str() const noexcept { return text_; }
  std::string_view view() const noexcept { return text_; }

 private:
  HostRef<LigoStringAtom> atom_;
  const char* text_ = "";
};

}  // namespace vantle
