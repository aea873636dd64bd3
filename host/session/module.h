#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vantle/vantle.h"

namespace host {

struct EntryPoints {
  decltype(&VantleGetVersion) GetVersion;
  decltype(&VantleInitialize) Initialize;
  decltype(&VantleTerminate) Terminate;
};

/// The loaded module. Throws when the file or one of its exports is not there.
class Module {
 public:
  explicit Module(const std::string& path);

  const EntryPoints& entry_points() const { return entry_points_; }

 private:
  std::unique_ptr<void, void (*)(void*)> library_;
  EntryPoints entry_points_;
};

}  // namespace host
