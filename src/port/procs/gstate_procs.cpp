// The procedures of QuorSWFGStatePortInterface.

#include <atomic>
#include <type_traits>

#include "binder/boundary.h"
#include "binder/checked.h"
#include "binder/registration.h"
#include "port/procs/boundary.h"

namespace vantle {
namespace {

using Port = SWFGraphicsPort;

/// Writes a result that the host may not want.
template <class T>
void Answer(T* result, std::type_identity_t<T> value) {
  if (result) *result = value;
}

/// The frame of a query that gives the stored error in place of its answers.
template <class Body>
LigoError* UnlessError(LigoContainer* handle, Body body) {
  return ReadingPort(handle, [&](Port& port) {
    if (!port.HasError()) body(port);
    return StoredError(port);
  });
}

struct PathCallbacks {
  QuorPointFn move_to;
  QuorPointFn line_to;
  QuorCurveFn curve_to;
  QuorCloseFn close_path;
  void* client;

  void MoveTo(FloatPoint point) const {
    if (move_to) move_to(&point, client);
  }
  void LineTo(FloatPoint point) const {
    if (line_to) line_to(&point, client);
  }
  void CurveTo(FloatPoint first, FloatPoint second, FloatPoint end) const {
    if (curve_to) curve_to(&first, &second, &end, client);
  }
  void ClosePath() const {
    if (close_path) close_path(client);
  }
};

LigoError* QuorGStatePortPSPassThroughProcV2() { return nullptr; }
constexpr auto QuorGStatePortAddCommentProc = Ignore<void, uint32_t, void*, uint32_t>;

int32_t QuorGStatePortIsGStatePortProc(LigoContainer* handle) {
  return Reporting([&] { return GStatePortFromHandle(handle) != nullptr; });
}

void QuorGStatePortGetMatrixProc(LigoContainer* handle, VantleMatrix* matrix) {
  ReadingPort(handle, [&](Port& port) { Required(matrix) = port.state().GetMatrix(); });
}

const VantleMatrix* QuorGStatePortGetVarnMatrixProc(LigoContainer* handle) {
  static constinit FloatMatrix shared = kIdentityMatrix;
  return ReadingPort(handle, [](Port& port) {
    const FloatMatrix matrix = port.state().GetMatrix();
    using M = FloatMatrix;
    for (float M::*term : {&M::a, &M::b, &M::c, &M::d, &M::tx, &M::ty}) {
      std::atomic_ref(shared.*term).store(matrix.*term, std::memory_order_relaxed);
    }
    return &shared;
  });
}

void QuorGStatePortSetMatrixProc(LigoContainer* handle, const VantleMatrix* matrix) {
  WithPort(handle, [&](Port& port) { port.state().SetMatrix(MatrixOrIdentity(matrix)); });
}

void QuorGStatePortGetStrokeParamsProc(LigoContainer* handle, float* width, float* dash_phase, uint32_t* dash_count,
                                       const float** dashes, uint32_t* cap, uint32_t* join, float* miter_limit,
                                       uint8_t* flag) {
  ReadingPort(handle, [&](Port& port) {
    const QuorStrokeParams stroke = port.state().GetStrokeParams();
    Answer(width, stroke.width);
    if (dash_phase && dash_count && dashes) {
      *dash_phase = stroke.dash_phase;
      *dash_count = stroke.dash_count;
      *dashes = stroke.dashes;
    }
    Answer(cap, stroke.cap);
    Answer(join, stroke.join);
    Answer(miter_limit, stroke.miter_limit);
    Answer(flag, 0);
  });
}

uint32_t QuorGStatePortCurrentGStateLevelProc(LigoContainer* handle) {
  return ReadingPort(handle,
                     [](Port& port) { return Narrow<uint32_t>(port.CurrentGStateLevel(), "Integer truncation"); });
}

LigoError* AnswerZeros(LigoContainer* handle, uint32_t* first, uint32_t* second) {
  return ReadingPortNoError(handle, [&](Port&) {
    Answer(first, 0);
    Answer(second, 0);
  });
}

constexpr auto QuorPortGetRenderIntentProc = AnswerZeros;
constexpr auto QuorPortGetOverPrintModeProc = AnswerZeros;

void QuorGStatePortGetTransparencyGroupInfoProc(LigoContainer* handle, void*, uint32_t* first, uint32_t* second) {
  AnswerZeros(handle, first, second);
}

LigoError* QuorPortGetGStateColorOptionsProc(LigoContainer* handle, void** options) {
  return ReadingPortNoError(handle, [&](Port&) { Answer(options, nullptr); });
}

LigoError* QuorGStatePortGetAlphaProc(LigoContainer* handle, float* alpha, uint32_t* flag) {
  return UnlessError(handle, [&](Port& port) {
    Answer(alpha, 1);
    Answer(flag, port.state().color_server.kind);
  });
}

LigoError* QuorGStatePortGetBlendingModeProc(LigoContainer* handle, uint32_t* mode) {
  return UnlessError(handle, [&](Port&) { Answer(mode, 0); });
}

constexpr auto QuorGStatePortGetOverPrintProc = QuorGStatePortGetBlendingModeProc;

LigoError* QuorGStatePortStrokePathProc(LigoContainer* handle) {
  return WithPortNoError(handle, [](Port& port) { port.GStateStrokePath(); });
}

LigoError* QuorGStatePortSimplifyPathProc(LigoContainer* handle) {
  return WithPortNoError(handle, [](Port& port) { port.SimplifyPath(); });
}

void QuorGStatePortIteratePathSegsProc(LigoContainer* handle, QuorPointFn move_to, QuorPointFn line_to,
                                       QuorCurveFn curve_to, QuorCloseFn close_path, void* client) {
  ReadingPort(handle, [&](Port& port) {
    port.state().GetDevicePath().GetPathData().Replay(PathCallbacks{move_to, line_to, curve_to, close_path, client});
  });
}

template <PaintServer SWFGState::*kServer>
LigoError* GetServer(LigoContainer* handle, LigoContainer** paint, VantleMatrix* matrix, uint32_t* flag) {
  Answer(paint, nullptr);
  return ReadingPortNoError(handle, [&](Port& port) {
    const PaintServer& server = port.state().*kServer;
    Answer(paint, server.paint.handle());
    Answer(matrix, server.matrix);
    Answer(flag, server.kind);
  });
}

constexpr auto QuorGStatePortGetColorServerProcV3 = GetServer<&SWFGState::color_server>;
constexpr auto QuorGStatePortGetAlphaServerProcV3 = GetServer<&SWFGState::alpha_server>;

template <CQuorFunction SWFGState::*kFunction>
LigoError* GetFunction(LigoContainer* handle, uint32_t* is_set, LigoContainer** function) {
  return ReadingPortNoError(handle, [&](Port& port) {
    LigoContainer* held = (port.state().*kFunction).handle();
    Answer(is_set, held != nullptr);
    Answer(function, held);
  });
}

constexpr auto QuorPortGetUnderColorRemovalProc = GetFunction<&SWFGState::under_color_removal>;
constexpr auto QuorPortGetBlackGenerationProc = GetFunction<&SWFGState::black_generation>;

}  // namespace

VANTLE_DEFINE_REGISTRATION(QuorSWFGStatePortInterface, QUOR_SWF_GSTATE_PORT_PROCS)

}  // namespace vantle
