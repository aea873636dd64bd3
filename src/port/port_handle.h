#pragma once

#include <memory>

#include "binder/host_ref.h"

/// Ports as the host's handles.
namespace vantle {

class SWFGraphicsPort;

/// The container owns the port, and has the procedures of all three port interfaces.
ContainerRef NewPortContainer(std::unique_ptr<SWFGraphicsPort> port);

/// Throws for a handle that is no port.
SWFGraphicsPort& PortFromHandle(LigoContainer* handle);

/// Null for a handle that is no port.
SWFGraphicsPort* GStatePortFromHandle(LigoContainer* handle);

/// A reference to the port for as long as a procedure uses it: a callback of the host that the procedure makes (a
/// symbol context naming a clip, a graphic drawing itself, an observer hearing of an error) may let go of the host's
/// last one, and the port then goes once the procedure is done with it. A refused reference fails nothing: the
/// procedure is not to leave a group open or a save unrestored for want of it.
class PortInUse {
 public:
  PortInUse() = default;
  explicit PortInUse(LigoContainer* handle) noexcept {
    if (Bound<LigoContainerInterface>().AddRef(handle)) port_ = ContainerRef::Adopt(handle);
  }

 private:
  ContainerRef port_;
};

/// Retains what a port keeps without looking at it. A port is an "invalid container" here: it could keep itself alive.
ContainerRef RetainUnlessPort(LigoContainer* handle);

}  // namespace vantle
