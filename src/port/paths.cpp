// The operations that take a whole host path, or rework the current one.

#include "binder/scope_exit.h"
#include "port/graphics_port.h"

namespace vantle {

// Replaces the current path and returns the rule that the host path carries, ready for the Fill or
// Clip that follows.
FillRule SWFGraphicsPort::ReplayHostPath(const CQuorPath& path) {
  state().NewPath();
  const PathData elements = path.GetPathData();
  elements.Replay(state());
  return elements.rule();
}

void SWFGraphicsPort::Rect(const FloatRect& corners) { PathBuilder(corners).data().Replay(state()); }

void SWFGraphicsPort::Clip(FillRule rule) {
  if (!HasError()) state().SetClip(state().GetDevicePath(rule));
}

void SWFGraphicsPort::ClipPath(const CQuorPath& path) {
  // The path is used up on every way out, also when the replay or the clip throws.
  const ScopeExit consume([&] { state().NewPath(); });
  Clip(ReplayHostPath(path));
}

void SWFGraphicsPort::FillPath(const CQuorPath& path) { Fill(ReplayHostPath(path)); }

void SWFGraphicsPort::StrokePath(const CQuorPath& path) {
  // Dropped before the state is saved, so that the state which comes back at the end has an empty
  // path and its own line settings.
  state().NewPath();
  const std::optional<QuorStrokeParams> stroke = path.GetStrokeParams();
  const SavedGState saved(gstates_);
  // A path without stroke parameters is stroked with those of the port.
  if (stroke) {
    state().line_width = stroke->width;
    state().SetLineDash(stroke->dash_phase, {stroke->dashes, stroke->dash_count});
    state().line_cap = stroke->cap;
    state().line_join = stroke->join;
    state().miter_limit = stroke->miter_limit;
  }
  ReplayHostPath(path);
  Stroke();
}

// The state holds its path already transformed, so the inverse leads back to the user's
// coordinates.
CQuorPath SWFGraphicsPort::GetUserPath() {
  return state().GetPath().Transform(InvertMatrix(state().transformation().current));
}

// Goes through user space because the replay applies the current transformation again.
void SWFGraphicsPort::SimplifyPath() { ReplayHostPath(GetUserPath().Optimize()); }

}  // namespace vantle
