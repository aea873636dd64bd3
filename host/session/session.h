#pragma once

#include <stdexcept>

#include "host/ligo/binder.h"
#include "host/ligo/registry.h"
#include "host/nox/nox.h"
#include "host/session/module.h"

namespace host {

/// A binder with the object model, and the module started in it. Whatever is made meanwhile must be gone before it is.
/// A host that draws also installs the graphics library and the font engine.
class Session {
 public:
  explicit Session(const EntryPoints& module) : module_(module) {
    nox::Install();
    if (module_.Initialize(Acquire)) return;
    module_.Terminate();
    throw std::runtime_error("the module did not start");
  }
  ~Session() { module_.Terminate(); }

 private:
  Binder binder_;
  EntryPoints module_;
};

}  // namespace host
