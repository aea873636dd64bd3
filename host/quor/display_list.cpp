/*
 * Display lists hold fills that can be drawn again into another port. DrawGraphic takes a
 * GraphixPort, which wraps the real port, and hands that port to Replay, which sends it the fills
 * through its own procedures. A display list is registered as a port itself, but with empty
 * procedure tables.
 */
#include "host/quor/display_list.h"

#include <array>
#include <utility>

#include "host/ligo/container.h"
#include "host/quor/providers.h"

namespace host::quor {
namespace {

constexpr const char* kListPortProcs = "QuorDisplayListPort";
constexpr const char* kListStateProcs = "QuorDisplayListGStatePort";

/// To the module a display list is a port, which it binds and never calls.
struct DisplayListObject final : Object {
  static constexpr const char* kName = "QuorDisplayList";
  static constexpr std::array kInterfaces = {kListPortProcs, kListStateProcs};

  explicit DisplayListObject(std::vector<Fill> content) : fills(std::move(content)) {}
  const std::vector<Fill> fills;
};

// Retains the port it wraps, so the target lives at least as long as this object.
struct GraphixPort final : Object {
  static constexpr const char* kName = "QuorGraphixToGStatePort";
  static constexpr std::array kInterfaces = {Names<QuorGraphixPort>::kInterface};

  explicit GraphixPort(LigoContainer* port) : target(Handle::Retain(&Needed(port))) {}
  const Handle target;
};

LigoContainer* NewDisplayListPort(LigoContainer* /*stream*/, void*) {
  return MakeOrNull([] { return DisplayList({}); });
}

LigoError* NewGraphixPort(LigoContainer** result, LigoContainer* port, void*) {
  return MakeOrFail(result, [&] { return Make<GraphixPort>(port); });
}

LigoError* DrawGraphic(LigoContainer* port, LigoContainer* graphic) {
  return Guard([&] { Replay(graphic, Cast<GraphixPort>(port).target); });
}

}  // namespace

Handle DisplayList(std::vector<Fill> fills) { return Make<DisplayListObject>(std::move(fills)); }

// The first fill that fails ends the loop, but GRestore still runs, so that each GSave has its
// partner. The error is checked only after that, since throwing earlier would leave the port's
// state saved.
void Replay(LigoContainer* display_list, LigoContainer* port) {
  const std::vector<Fill>& fills = Cast<DisplayListObject>(display_list).fills;
  const auto procs = MethodsOf<QuorVantleInterface>(port);
  LigoError* error = nullptr;
  procs.GSave(port);
  for (auto fill = fills.begin(); fill != fills.end() && !error; ++fill) {
    // The paint has to be set before FillPath, which is given only the path.
    procs.SetColorServer(port, fill->paint, nullptr, 0);
    error = procs.FillPath(port, fill->path);
  }
  procs.GRestore(port);
  // An error from FillPath comes first. Otherwise the port is asked for one, as SetColorServer's
  // result is not looked at in the loop.
  Check(error ? error : procs.GetLigoError(port));
}

void ProvideDisplayLists() {
  Provide(QuorVantleInterface{}, kListPortProcs);
  Provide(QuorGStatePort{}, kListStateProcs);
  Provide(QuorDisplayListPortInterface{.NewPort = NewDisplayListPort});
  Provide(QuorNewGraphixToGStatePortInterface{.NewPort = NewGraphixPort});
  Provide(QuorGraphixToGStatePortInterface{});
  Provide(QuorGraphixPort{.DrawGraphic = DrawGraphic});
}

}  // namespace host::quor
