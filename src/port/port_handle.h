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

/// Retains what a port keeps without looking at it. A port is an "invalid container" here: it could keep itself alive.
ContainerRef RetainUnlessPort(LigoContainer* handle);

}  // namespace vantle
