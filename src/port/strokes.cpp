// Strokes become SWF line styles where those will do, and filled outlines elsewhere.

#include <algorithm>
#include <cmath>
#include <vector>

#include "binder/scope_exit.h"
#include "port/graphics_port.h"
#include "port/shape_drawing.h"

namespace vantle {
namespace {

/// A thinner outline would cover nothing.
constexpr float kThinnestOutline = 0.1F;

bool IsRound(const SWFGState& state) { return state.line_cap == kQuorRoundCap && state.line_join == kQuorRoundJoin; }

float NativeWidth(const SWFGState& state) { return state.line_width * XScale(state.transformation().current); }

SwfStrokeStyle NativeStyle(const SWFGState& state) {
  const uint32_t cap = state.line_cap;
  const uint32_t join = state.line_join;
  return {
      .color = ConstantColorOf(state.color_server.paint, state.alpha),
      .width = NativeWidth(state),
      .cap = cap == kQuorButtCap     ? SwfCap::None
             : cap == kQuorSquareCap ? SwfCap::Square
                                     : SwfCap::Round,
      .join = join == kQuorMiterJoin   ? SwfJoin::Miter
              : join == kQuorBevelJoin ? SwfJoin::Bevel
                                       : SwfJoin::Round,
      .miter_limit = std::clamp(state.miter_limit, 0.0F, SwfStrokeStyle::kMaxMiterLimit),
  };
}

/// What a native stroke covers. Round ends and joins reach half the width beyond the path; others as far as the host's
/// stroker says, at the width and miter limit that the movie draws, which a sharp miter takes far beyond.
FloatRect NativeStrokeBounds(const SWFGState& state, const CQuorPath& path, const FloatRect& path_bounds,
                             const SwfStrokeStyle& style) {
  if (IsRound(state)) return WithRoundStroke(path_bounds, style);
  QuorStrokeParams stroke = state.GetStrokeParams();
  stroke.width = style.width;
  stroke.miter_limit = style.miter_limit;
  return UnionOf(path_bounds, path.Stroke(stroke).GetBoundingBox());
}

/// For a stroke under a clip. The margin grows with the transformation, or a magnified stroke would escape the clip.
Containment TestAgainstClip(const SWFGState& state, const FloatRect& bounds, const FloatRect& stroke_bounds) {
  if (IsAllZero(bounds)) return Containment::Crossing;
  const FloatRect margin = Padded(bounds, 2 * std::max(state.line_width, NativeWidth(state)));
  return state.clip.InPath(RoundOut(UnionOf(margin, stroke_bounds)));
}

/// How much the base matrix magnifies, so that the stroker works at about the resolution of the stage.
float StrokingScale(const FloatMatrix& base) {
  const float scale = Length(base.a + base.c, base.b + base.d);
  return std::isnormal(scale) ? scale : 1;
}

}  // namespace

void SWFGraphicsPort::Stroke() {
  if (depth_locked_) return state().NewPath();
  if (HasError()) return;
  const ScopeExit consume([&] { state().NewPath(); });
  const CQeltTextList no_texts = CQeltTextList::NewEmpty();
  if (ApplyCompositePaint({DrawingCall::Kind::Stroke, &no_texts})) return;

  const CQuorPath path = state().GetPath();
  const FloatRect bounds = path.GetBoundingBox();
  CanStrokeNatively() ? StrokeNatively(path, bounds) : StrokeAsOutline(path);
}

bool SWFGraphicsPort::CanStrokeNatively() {
  const SWFGState& line = state();
  const float width = NativeWidth(line);
  return !(line.line_join == kQuorMiterJoin && line.line_width > 1) &&
         line.color_server.paint.GetType() == PaintType::Constant && !line.IsSubpathClosedByLine() &&
         line.dashes().empty() && (IsRound(line) || target_.version.HasCapsAndJoins()) &&
         (!line.HasMoveToAfterCurve() || line.line_cap == kQuorRoundCap) &&
         IsIdentityMatrix(line.transformation().base) && width >= 0 && width <= SwfStrokeStyle::kMaxWidth;
}

void SWFGraphicsPort::StrokeNatively(const CQuorPath& path, const FloatRect& bounds) {
  const SwfStrokeStyle style = NativeStyle(state());
  const FloatRect stroke_bounds = NativeStrokeBounds(state(), path, bounds, style);
  std::optional<ClippingLayer> layer;
  if (state().clip) {
    const Containment containment = TestAgainstClip(state(), bounds, stroke_bounds);
    if (containment == Containment::Outside) return;
    if (containment == Containment::Crossing) layer.emplace(*this, state().clip);
    if (containment == Containment::Inside && IsRound(state())) {
      return AppendPendingFill(
          {.path = path, .stroke = SwfStrokeStyle{style.color, style.width}, .matrix = state().transformation().base});
    }
  }
  FlushPendingFills();
  PlaceStrokeShape(path, bounds, style, stroke_bounds);
}

void SWFGraphicsPort::PlaceStrokeShape(const CQuorPath& path, const FloatRect& bounds, const SwfStrokeStyle& style,
                                       const FloatRect& stroke_bounds) {
  SwfShape2* fourth = IsRound(state()) ? nullptr : &characters().NewShape2();
  Draft<SwfShape> shape(fourth ? *fourth : characters().NewShape());
  shape->outline().NewPath(style);
  ReplayPathToShape(path, *shape, LastSubpath::LeaveOpen);
  if (fourth) fourth->SetEdgeBounds(bounds);
  shape->SetBounds(stroke_bounds);
  PlaceWithBlendMode(NextObject(shape.Finish()), BlendingOr(group_blend_mode_));
}

void SWFGraphicsPort::StrokeAsOutline(const CQuorPath& path) {
  const Transformation& transformation = state().transformation();
  const float scale = StrokingScale(transformation.base);
  std::vector<float> dashes(state().dashes().begin(), state().dashes().end());
  for (float& length : dashes) length *= scale;
  QuorStrokeParams stroke = state().GetStrokeParams();
  stroke.width = std::max(stroke.width * scale, kThinnestOutline);
  stroke.dashes = dashes.data();
  if (!dashes.empty()) stroke.dash_phase *= scale;

  const FloatMatrix to_stroking_space = ConcatMatrix(InvertMatrix(transformation.current), ScaleMatrix(scale, scale));
  FillPath(path.Transform(to_stroking_space).Stroke(stroke).Transform(ScaleMatrix(1 / scale, 1 / scale)));
}

void SWFGraphicsPort::GStateStrokePath() {
  QuorStrokeParams stroke = state().GetStrokeParams();
  stroke.width = std::max(stroke.width, kThinnestOutline);
  ReplayHostPath(GetUserPath().Stroke(stroke));
}

}  // namespace vantle
