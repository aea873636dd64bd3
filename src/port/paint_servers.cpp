// What drawing calls paint with.

#include <algorithm>

#include "movie/swf/numbers.h"
#include "port/graphics_port.h"

namespace vantle {
namespace {

// Decides which of the state's two paint servers a paint goes to. Color fills color_server, Alpha
// fills alpha_server, None changes nothing, and Unknown is reported as an error on the port.
enum class PaintRole { Color, Alpha, None, Unknown };

/// A pattern that does not repeat is a soft mask.
PaintRole RoleOf(const CQuorPaint& paint) {
  switch (static_cast<int32_t>(paint.GetType())) {
    case kQuorPaintConstant:
    case kQuorPaintImage:
    case kQuorPaintAxialShading:
    case kQuorPaintRadialShading:
    case kQuorPaintComposite:
    case 4:  // The rest are only ever rasterised, so the module has no names for them.
    case 7:
    case 8:
    case 14: return PaintRole::Color;
    case kQuorPaintSoftMask: return PaintRole::Alpha;
    case kQuorPaintPattern: {
      const FloatPoint step = paint.GetPatternParameters().step;
      // A step of zero on either axis is enough to make it a mask: (10, 10) gives Color, (10, 0)
      // gives Alpha.
      return step.x != 0 && step.y != 0 ? PaintRole::Color : PaintRole::Alpha;
    }
    case 9: return PaintRole::None;
    default: return PaintRole::Unknown;
  }
}

// False for a paint without a colour space, so that such a constant is painted as it is.
bool IsSeparation(const CQuorPaint& constant) {
  const CQuorColorSpace space = constant.GetColorSpace();
  return space && space.GetFamily() == kQuorFamilySeparation;
}

}  // namespace

// The paint need not end up as the colour server: a soft mask passed here becomes the alpha server
// and leaves the colour as it was. ReplayDrawingCall has to allow for that.
void SWFGraphicsPort::SetColorServer(CQuorPaint paint, const FloatMatrix& matrix, bool kind) {
  if (HasError()) return;
  switch (RoleOf(paint)) {
    // The transformation in force now is stored with the paint, since the state's own may change
    // before something is drawn with it.
    case PaintRole::Color: state().color_server = {std::move(paint), matrix, state().transformation(), kind}; break;
    case PaintRole::Alpha: SetAlphaServer(std::move(paint), matrix, kind); break;
    case PaintRole::None: break;
    case PaintRole::Unknown: ReportPortError("Unknown paintserver in switch"); break;
  }
}

void SWFGraphicsPort::SetAlphaServer(CQuorPaint paint, const FloatMatrix& matrix, bool kind) {
  if (!HasError()) state().alpha_server = {std::move(paint), matrix, state().transformation(), kind};
}

void SWFGraphicsPort::SetAlpha(float alpha) {
  if (HasError()) return;
  // Clamped here, so that every road that applies it agrees on what it means.
  const float clamped = std::clamp(RequireFinite(alpha), 0.0F, 1.0F);
  // Compared after clamping: 1.5 on a state whose alpha is already 1 changes nothing and does not
  // break up the pending fills.
  if (clamped == state().alpha) return;
  // What waits was drawn under the old alpha, so it goes out before the state changes.
  FlushPendingFills();
  state().alpha = clamped;
}

void SWFGraphicsPort::SetBlendingMode(uint32_t mode) {
  // Setting the same mode again returns before the flush, which lets fills go on gathering into
  // one shape.
  if (HasError() || mode == state().blend_mode) return;
  FlushPendingFills();
  state().blend_mode = mode;
}

// Answers true if the call has been dealt with here, so that the caller draws nothing more. A
// composite or a separation colour is first converted to RGB and the call replayed once with the
// result. If there is no conversion, the call is replayed once for each component, in order, one
// on top of the other.
bool SWFGraphicsPort::ApplyCompositePaint(const DrawingCall& call) {
  const PaintServer& server = state().color_server;
  const CQuorPaint& paint = server.paint;
  const PaintType type = paint.GetType();
  if (type != PaintType::Composite && (type != PaintType::Constant || !IsSeparation(paint))) return false;

  const CQuorColorSpace rgb = CQuorColorSpace::NewRGB();
  if (!rgb) ThrowInvalidContainer();  // The host is not to convert into no colour space.
  const CCorvelDictionary options;
  if (CQuorPaint converted = type == PaintType::Composite ? paint.ConvertCompositeToProcess(rgb, options)
                                                          : paint.CloneToNewCs(rgb, options)) {
    ReplayDrawingCall(call, server, std::move(converted));
  } else {
    for (int32_t i = 0, count = paint.NumCompositePaintServers(); i < count; ++i) {
      ReplayDrawingCall(call, server, paint.GetPaintServerFromComposite(i));
    }
  }
  // Each replay needs the path, so it is dropped only after the last of them. Showing text does
  // not use up the path.
  if (call.kind != DrawingCall::Kind::Show) state().NewPath();
  return true;
}

void SWFGraphicsPort::ReplayDrawingCall(const DrawingCall& call, const PaintServer& composite, CQuorPaint substitute) {
  // The substitute lives in a saved state, so the composite is the colour server again for the
  // next component and after the call.
  const SavedGState saved(gstates_);
  SetColorServer(std::move(substitute), composite.matrix, composite.kind);
  PaintServer& server = state().color_server;
  // A substitute that RoleOf does not take for a colour leaves the composite in place, which shows
  // as equal handles.
  if (server.paint.handle() == composite.paint.handle()) return;  // It gives no colour; the call would recur for ever.
  // SetColorServer has just stored the present transformation. The component must lie where the
  // composite was set, so that one is put back.
  server.transformation = composite.transformation;

  switch (call.kind) {
    case DrawingCall::Kind::Fill: return Fill(FillRule::NonZero);
    case DrawingCall::Kind::EOFill: return Fill(FillRule::EvenOdd);
    case DrawingCall::Kind::Stroke: return Stroke();
    case DrawingCall::Kind::Show: return Show(*call.texts, call.flags, call.matrix);
    case DrawingCall::Kind::ShadingFill: return ShadingFill();
  }
}

}  // namespace vantle
