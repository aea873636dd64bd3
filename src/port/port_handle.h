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

/// Keeps the port for as long as a procedure uses it. A callback of the host that the procedure makes (a symbol context
/// naming a clip, a graphic drawing itself, an observer hearing of an error) may let go of the host's last handle; the
/// port then goes once the last procedure running on it is done with it. The count is the module's own, so it holds
/// whatever the host's reference counting answers, and a procedure that a port's destructor calls back into neither
/// revives the port nor ends it a second time.
class PortInUse {
 public:
  explicit PortInUse(SWFGraphicsPort& port) noexcept;
  PortInUse(const PortInUse&) = delete;
  PortInUse& operator=(const PortInUse&) = delete;
  ~PortInUse();

 private:
  SWFGraphicsPort& port_;
};

/// Retains what a port keeps without looking at it. A port is an "invalid container" here: it could keep itself alive.
ContainerRef RetainUnlessPort(LigoContainer* handle);

}  // namespace vantle
