// The procedures of QuorSWFNewPortInterface.

#include <memory>

#include "binder/registration.h"
#include "movie/procs/handles.h"
#include "port/graphics_port.h"
#include "port/port_handle.h"

namespace vantle {
namespace {

LigoContainer* NewSWFGraphicsPort(const PortTarget& target, LigoContainer* symbol_context) {
  return NewPortContainer(
             std::make_unique<SWFGraphicsPort>(target, CQuorSWFSymbolContext(ContainerRef::Retain(symbol_context))))
      .Detach();
}

/// The animation whose dictionary a port fills, and whose frames it has to draw on.
SwfAnimation& PortAnimation(LigoContainer* handle, LigoContainer* frame, LigoContainer* parent_frame = nullptr) {
  SwfAnimation& animation = FromHandle<SwfAnimation>(handle);
  FromHandleIn<SwfFrame>(frame, animation);
  if (parent_frame) FromHandleIn<SwfFrame>(parent_frame, animation);
  return animation;
}

LigoContainer* QuorVantleNewPortProc(uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame,
                                     LigoContainer* second_frame, LigoContainer* animation) {
  return With<SwfFrame>(frame, [&](SwfFrame& own_frame) {
    FromHandle<SwfFrame>(second_frame);
    return NewSWFGraphicsPort(
        {width, height, VersionCode(version_code), own_frame, nullptr, PortAnimation(animation, frame)}, nullptr);
  });
}

LigoContainer* QuorVantleNewPortProc4(uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame,
                                      LigoContainer* animation, LigoContainer* symbol_context) {
  return With<SwfFrame>(frame, [&](SwfFrame& own_frame) {
    return NewSWFGraphicsPort(
        {width, height, VersionCode(version_code), own_frame, nullptr, PortAnimation(animation, frame)},
        symbol_context);
  });
}

LigoContainer* QuorVantleNewPortProc5(uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame,
                                      LigoContainer* parent_frame, LigoContainer* animation,
                                      LigoContainer* symbol_context) {
  return With<SwfFrame>(frame, [&](SwfFrame& own_frame) {
    return NewSWFGraphicsPort({width, height, VersionCode(version_code), own_frame, &FromHandle<SwfFrame>(parent_frame),
                               PortAnimation(animation, frame, parent_frame)},
                              symbol_context);
  });
}

LigoContainer* QuorVantleNewPortProc2(uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame,
                                      LigoContainer* animation) {
  return QuorVantleNewPortProc4(width, height, version_code, frame, animation, nullptr);
}

LigoContainer* QuorVantleNewPortProc3(uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame,
                                      LigoContainer* parent_frame, LigoContainer* animation) {
  return QuorVantleNewPortProc5(width, height, version_code, frame, parent_frame, animation, nullptr);
}

/// For the procedures that place what is pending. A failure is reported like any other of this interface. Pending
/// drawing that lands on a depth in use is given up, so that failure is stored on the port as well, as it would be had
/// a drawing call placed it.
template <class Body>
auto Flushing(LigoContainer* handle, Body body) noexcept {
  return Reporting([&] {
    SWFGraphicsPort& port = PortFromHandle(handle);
    const PortInUse in_use(port);
    try {
      return body(port);
    } catch (const DepthRefused& refused) {
      port.ReportLigoError(LigoErrorFromException(refused));
      throw;
    }
  });
}

uint16_t QuorVantleGetCurrentDepth(LigoContainer* handle) {
  return Flushing(handle, [](SWFGraphicsPort& port) { return port.GetCurrentDepth(); });
}

/// A state procedure like those of the other interfaces, so one that a symbol context naming a clip may not call.
void QuorVantleSetCurrentDepth(LigoContainer* handle, uint16_t depth) {
  Flushing(handle, [&](SWFGraphicsPort& port) {
    if (port.IsNaming()) {
      const VarnException refused(kNamingRefusal);
      port.ReportLigoError(LigoErrorFromException(refused));
      throw refused;
    }
    port.SetCurrentDepth(depth);
  });
}

void QuorVantleFlushGraphics(LigoContainer* handle) {
  Flushing(handle, [](SWFGraphicsPort& port) { port.FlushPendingFills(); });
}

LigoContainer* QuorVantleGetCurrentFrame(LigoContainer* handle) {
  return Reporting([&] {
    SWFGraphicsPort& port = PortFromHandle(handle);
    const PortInUse in_use(port);
    return HandleOf(port.GetCurrentFrame()).Detach();
  });
}

}  // namespace

VANTLE_DEFINE_REGISTRATION(QuorSWFNewPortInterface, QUOR_SWF_NEW_PORT_PROCS)

}  // namespace vantle
