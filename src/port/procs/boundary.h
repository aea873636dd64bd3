#pragma once

#include <exception>
#include <optional>
#include <type_traits>

#include "port/graphics_port.h"
#include "port/port_handle.h"

namespace vantle {

/// The frame of the procedures that only read the port: a failure is stored on the port, and the answer is 0. With a
/// handle that is no port there is nowhere to store it.
template <class Body>
auto ReadingPort(LigoContainer* handle, Body body) noexcept {
  SWFGraphicsPort* port = nullptr;
  std::optional<PortInUse> in_use;
  try {
    port = &PortFromHandle(handle);
    in_use.emplace(*port);
    return body(*port);
  } catch (const std::exception& exception) {
    if (port) port->ReportLigoError(LigoErrorFromException(exception));
  } catch (...) {
    if (port) port->ReportLigoError({"external error", "Vantle", 0});
  }
  return std::invoke_result_t<Body, SWFGraphicsPort&>();
}

/// The same for the procedures that draw or change the state. A symbol context that is naming a clip for the port may
/// not call them: the clip is being placed, and drawing would come between or be lost.
template <class Body>
auto WithPort(LigoContainer* handle, Body body) noexcept {
  return ReadingPort(handle, [&](SWFGraphicsPort& port) {
    if (port.IsNaming()) throw VarnException(kNamingRefusal);
    return body(port);
  });
}

/// The same for a procedure whose error result is always null.
template <class Body>
LigoError* WithPortNoError(LigoContainer* handle, Body body) noexcept {
  WithPort(handle, body);
  return nullptr;
}

template <class Body>
LigoError* ReadingPortNoError(LigoContainer* handle, Body body) noexcept {
  ReadingPort(handle, body);
  return nullptr;
}

/// An owned reference to the port's error, or null.
inline LigoError* StoredError(SWFGraphicsPort& port) { return ErrorRef(port.GetLigoError()).Detach(); }

/// A procedure that has nothing to do, and answers 0.
template <class Answer, class... Ignored>
Answer Ignore(LigoContainer* /*handle*/, Ignored... /*arguments*/) {
  return Answer();
}

}  // namespace vantle
