// The fill worker: chooses, by the paint, what a filled path becomes.

#include <algorithm>
#include <array>

#include "binder/scope_exit.h"
#include "port/bitmaps.h"
#include "port/gradients.h"
#include "port/graphics_port.h"
#include "port/shape_drawing.h"

namespace vantle {
namespace {

// Only an image paint has image parameters to read, so the type is tested first.
std::optional<ImageParameters> AsOneBitImage(const CQuorPaint& paint) {
  if (paint.GetType() != PaintType::Image) return std::nullopt;
  ImageParameters parameters = paint.GetImageParameters();
  if (parameters.image.GetBitsPerPixel() != 1) return std::nullopt;
  return parameters;
}

bool HasPixels(const CQuorImage& image) { return BitmapSize::Of(image.GetBounds()).area() != 0; }

}  // namespace

// After an earlier error the path is left as it was. From the guard on, each way out clears the
// path, exceptions included, except the two that dismiss it: a clip that leaves nothing, and a
// failed compression.
void SWFGraphicsPort::Fill(FillRule rule) {
  if (depth_locked_) return state().NewPath();
  if (HasError()) return;
  ScopeExit consume([&] { state().NewPath(); });
  // A composite paint that takes the call does all of the drawing, and only the guard is left to
  // run.
  if (ApplyCompositePaint({rule == FillRule::EvenOdd ? DrawingCall::Kind::EOFill : DrawingCall::Kind::Fill})) return;

  CQuorPath path = state().GetDevicePath(rule);
  if (state().clip) {
    path = state().clip.Intersect(path);
    if (path.GetPathData().points.empty()) return consume.Dismiss();
  }
  try {
    FillDevicePath(path.Optimize(), rule);
  } catch (const CompressionFailure& failure) {
    // The failure ends here as a port error. Exceptions of other types pass on to the caller.
    ReportPortError(failure.what());
    consume.Dismiss();
  }
}

void SWFGraphicsPort::ShadingFill() { ApplyCompositePaint({DrawingCall::Kind::ShadingFill}); }

// An alpha paint is handled first: a constant colour under a one-bit image becomes a mask bitmap,
// and any other pairing is rasterized. Without an alpha paint the colour paint's type decides, and
// a gradient that SWF cannot express falls through to the rasterizer too.
void SWFGraphicsPort::FillDevicePath(const CQuorPath& path, FillRule rule) {
  const FloatRect bounds =
      path.GetBoundingBox({0, 0, static_cast<float>(target_.width), static_cast<float>(target_.height)});
  const CQuorPaint& paint = state().color_server.paint;
  const PaintType type = paint.GetType();
  if (const CQuorPaint& alpha_paint = state().alpha_server.paint) {
    if (const auto mask = type == PaintType::Constant ? AsOneBitImage(alpha_paint) : std::nullopt) {
      return FillThroughMask(path, *mask);
    }
  } else if (type == PaintType::Constant) {
    // Constant fills are only queued here. The image, mask and gradient routes flush the queue
    // before they place an object, so that earlier fills stay beneath later ones.
    return AppendPendingFill({.path = path, .fill = ConstantColorOf(paint, state().alpha)});
  } else if (type == PaintType::Image) {
    return FillWithImage(path, rule);
  } else if (type == PaintType::AxialShading || type == PaintType::RadialShading) {
    if (FillWithGradient(path)) return;
  }
  RasterizePaint(bounds, path);
}

void SWFGraphicsPort::FillWithImage(const CQuorPath& path, FillRule rule) {
  FlushPendingFills();
  const PaintServer& server = state().color_server;
  const ImageParameters source = server.paint.GetImageParameters();
  if (!HasPixels(source.image)) return;
  const ImageEncoder encoder(source.image, server.paint.GetColorSpace().HasAlpha(), target_.version, target_.animation);
  // The span may point into the encoder, which lives until the nested fill is done.
  if (const auto color = encoder.OnlyColor(); !color.empty()) return FillWithOneColor(color, rule);
  FillWithBitmap(path, encoder.Define(characters()), source, server.matrix, state().alpha);
}

// Runs Fill a second time with the image's colour as a constant paint. That call takes the path
// and the clip from the state again, so the path must still be there: the outer Fill clears it
// only on its way out. SavedGState brings the image paint back afterwards.
void SWFGraphicsPort::FillWithOneColor(std::span<const uint8_t> color, FillRule rule) {
  std::array<float, 5> values = {};  // Enough for any base space.
  // Bytes become fractions of 255, so 51 gives 0.2.
  std::ranges::transform(color, values.begin(), [](uint8_t byte) { return static_cast<float>(byte / 255.0); });
  // Read before SetColorServer, which replaces the paint that it comes from.
  const CQuorColorSpace space = state().color_server.paint.GetColorSpace();
  const SavedGState saved(gstates_);
  SetColorServer(CQuorPaint::NewConstant(space, values.data()));
  Fill(rule);
}

void SWFGraphicsPort::FillThroughMask(const CQuorPath& path, const ImageParameters& mask) {
  FlushPendingFills();
  if (!HasPixels(mask.image)) return;
  // The bitmap is opaque where the mask is, and its object carries the colour's alpha.
  const FloatColor color = ConstantColorOf(state().color_server.paint, state().alpha);
  // The mask is the alpha server's paint, so it lies under that server's matrix and not the colour
  // server's.
  FillWithBitmap(path, DefineMaskBitmap(characters(), mask.image, color), mask, state().alpha_server.matrix,
                 color.alpha);
}

void SWFGraphicsPort::FillWithBitmap(const CQuorPath& path, const SwfCharacter& bitmap, const ImageParameters& source,
                                     const FloatMatrix& server_matrix, float opacity) {
  const IntRect bounds = source.image.GetBounds();
  // A bitmap fill counts from the bitmap's own corner. An image whose bounds start at (10, 20) is
  // therefore moved there first.
  FloatMatrix matrix = TranslationMatrix(static_cast<float>(bounds.x0), static_cast<float>(bounds.y0));
  // The order matters: image to server space, then to user space, then to the stage.
  for (const FloatMatrix& next : {source.matrix, server_matrix, state().GetMatrix()})
    matrix = ConcatMatrix(matrix, next);
  PlaceFilledShape(characters().NewShape(), SwfBitmapFill(bitmap.id(), matrix), path, group_blend_mode_, opacity);
}

// False leaves the path unfilled, and FillDevicePath then rasterizes the paint.
bool SWFGraphicsPort::FillWithGradient(const CQuorPath& path) {
  FlushPendingFills();
  if (!preserve_gradients_) return false;
  const PaintServer& server = state().color_server;
  std::optional<SwfGradientFill> gradient = ToNativeGradient(server.paint, server.matrix, state().GetMatrix());
  if (!gradient) return false;
  // The layer is only for a gradient that no mode blends already, since it would take the place of that mode.
  const bool needs_layer = state().alpha < 1 && BlendingOr(group_blend_mode_) == Blending{};
  // A focal gradient needs the later kind of shape.
  SwfShape& shape = gradient->is_focal() ? characters().NewShape2() : characters().NewShape();
  PlaceFilledShape(shape, std::move(*gradient), path, needs_layer ? SwfBlendMode::Layer : group_blend_mode_,
                   state().alpha);
  return true;
}

void SWFGraphicsPort::PlaceFilledShape(SwfShape& shape, SwfFillStyle fill, const CQuorPath& path, SwfBlendMode mode,
                                       float opacity) {
  Draft draft(shape);
  shape.outline().SetFillStyle(std::move(fill));
  ReplayPathToShape(path, shape);
  shape.SetBounds(ShapeBoundsOf(path));
  SwfObject& object = NextObject(draft.Finish());
  // Only alpha is scaled. At full opacity the object gets no colour transform at all.
  if (opacity < 1) object.SetColorMultiply({1, 1, 1, opacity});
  PlaceWithBlendMode(object, BlendingOr(mode));
}

}  // namespace vantle
