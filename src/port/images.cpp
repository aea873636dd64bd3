// Images, and the paints and soft masks that the host has to render into images first.

#include <algorithm>
#include <array>

#include "hostclients/quor_port.h"
#include "port/bitmaps.h"
#include "port/graphics_port.h"
#include "port/shape_drawing.h"

namespace vantle {
namespace {

constexpr int32_t kSmallestRasterSide = 8;
// In user units, as it is added before the scaling to pixels: 4 units are 16 pixels.
constexpr float kSoftMaskMargin = 4;
constexpr float kSoftMaskPixelsPerUnit = 4;

/// A stencil paints where an alpha mask would not.
CQuorImage Inverted(const CQuorImage& stencil) {
  // An image without a decode pair counts as {0, 1} and so gets {1, 0}.
  const DecodePair decode = stencil.GetDecode().value_or(DecodePair{0, 1});
  return stencil.WithDecode({1 - decode[0], 1 - decode[1]});
}

// Leaves the corners in user space, since the state's own methods map them on into path space. It
// replaces the current path, so the caller needs a save around it.
void SetPathToImageBounds(SWFGState& state, const IntRect& bounds, const FloatMatrix& matrix) {
  const auto corner = [&](int32_t x, int32_t y) {
    return MapPoint({static_cast<float>(x), static_cast<float>(y)}, matrix);
  };
  state.NewPath();
  state.MoveTo(corner(bounds.x0, bounds.y0));
  state.LineTo(corner(bounds.x0, bounds.y1));
  state.LineTo(corner(bounds.x1, bounds.y1));
  state.LineTo(corner(bounds.x1, bounds.y0));
  state.ClosePath();
}

CQuorImage NewCanvas(const IntRect& pixels) {
  ByteSize(BitmapSize::Of(pixels).area(), 4);  // Throws before the host renders what no bitmap could hold.
  return CQuorImage::NewAlloc(CQuorColorSpace::NewRGBWithAlpha(), pixels, 32);
}

// Rounds outwards, then extends a short side to the right or bottom only, so the corner at x0, y0
// stays. From 10.2 to 12.5 becomes 10 to 13, and then 10 to 18.
IntRect RasterBoundsOf(const FloatRect& bounds) {
  IntRect pixels = RoundOut(bounds);
  const auto at_least = [](int32_t from, int32_t to) {
    // The sum is made in 64 bits, so that a corner near the end of the 32-bit range is refused
    // instead of overflowing.
    return std::max(to, Narrow<int32_t>(int64_t{from} + kSmallestRasterSide, "coordinate is out of range"));
  };
  pixels.x1 = at_least(pixels.x0, pixels.x1);
  pixels.y1 = at_least(pixels.y0, pixels.y1);
  return pixels;
}

FloatMatrix Shifted(const FloatMatrix& matrix, FloatPoint delta) {
  return ConcatMatrix(matrix, TranslationMatrix(delta.x, delta.y));
}

CQuorImage RenderPaints(const SWFGState& state, const FloatRect& bounds) {
  const FloatMatrix to_stage = state.GetMatrix();
  // The port below applies the whole matrix to what it fills, so the stage rectangle is first
  // taken back to user space.
  const CQuorPath area = PathBuilder(bounds).NewQuorPath().Transform(InvertMatrix(to_stage));
  const IntRect pixels = RasterBoundsOf(bounds);
  CQuorImage image = NewCanvas(pixels);
  const CQuorRasterPort port(image);
  port.Erase();
  port.SetMatrix(to_stage);

  // How far rounding moved the corner, as a vector in path space, by which both paints are
  // shifted. From x0 = 10.25 to 10 is -0.25 on the stage, and -0.125 in path space under a base
  // that doubles.
  const FloatPoint delta =
      MapVector({static_cast<float>(pixels.x0) - bounds.x0, static_cast<float>(pixels.y0) - bounds.y0},
                InvertMatrix(state.transformation().base));
  const FloatMatrix color_matrix = Shifted(state.color_server.matrix, delta);
  const FloatMatrix alpha_matrix = Shifted(state.alpha_server.matrix, delta);
  port.SetColorServer(state.color_server.paint, &color_matrix);
  port.SetAlphaServer(state.alpha_server.paint, &alpha_matrix);
  port.FillPath(area);
  return image;
}

/// Paints the mask's colours over its backdrop, or over black. Answers its transfer function, if it has one.
CQuorFunction RenderSoftMask(const SWFGState& state, const CQuorPath& area, const CQuorImage& image) {
  const CQuorRasterPort port(image);
  const auto fill = [&](const CQuorPaint& paint, const FloatMatrix* matrix) {
    if (!paint) ThrowInvalidContainer();
    port.SetColorServer(paint, matrix);
    port.FillPath(area);
  };
  port.SetMatrix(ScaleMatrix(kSoftMaskPixelsPerUnit, kSoftMaskPixelsPerUnit));
  port.Erase();
  constexpr std::array<float, 4> kBlack = {};
  // Erasing has left black already, which serves when the host makes no paints.
  if (const CQuorPaint black = CQuorPaint::NewConstant(state.color_space, kBlack.data())) fill(black, nullptr);

  const PaintServer& mask = state.alpha_server;
  // Keeps its defaults when the mask is not a pattern.
  PatternParameters pattern;
  if (mask.paint.GetType() == PaintType::Pattern) pattern = mask.paint.GetPatternParameters();
  // Goes under the mask, so that it shows wherever the mask paints nothing.
  if (pattern.backdrop) fill(CQuorPaint::NewConstant(pattern.backdrop_space, pattern.backdrop), nullptr);
  fill(mask.paint, &mask.matrix);
  return std::move(pattern.transfer);
}

FloatRect Scaled(const FloatRect& r, float factor) {
  return {r.x0 * factor, r.y0 * factor, r.x1 * factor, r.y1 * factor};
}

}  // namespace

// Draws an image as a fill of its own rectangle. A stencil or alpha mask becomes the alpha server,
// through which the present colour is painted; any other image becomes the colour server. The save
// brings back the host's servers and path, even when the fill throws.
void SWFGraphicsPort::Image(const CQuorImage& image, const FloatMatrix& matrix, uint32_t flags) {
  constexpr uint32_t kMaskFlags = kQuorImageStencil | kQuorImageAlphaMask;
  if (HasError()) return;
  const SavedGState saved(gstates_);
  // The mask flags are held back from the paint: the stencil's sense is already in its decode
  // pair, and the choice of server below does the rest.
  CQuorPaint paint =
      CQuorPaint::NewImage(flags & kQuorImageStencil ? Inverted(image) : image, matrix, flags & ~kMaskFlags);
  if (!paint) ThrowInvalidContainer();  // Else a mask that the host cannot make would paint its whole rectangle.
  if (flags & kMaskFlags) {
    SetAlphaServer(std::move(paint), kIdentityMatrix, flags & kQuorImageServerFlag);
  } else {
    SetColorServer(std::move(paint), kIdentityMatrix, flags & kQuorImageServerFlag);
  }
  SetPathToImageBounds(state(), image.GetBounds(), matrix);
  Fill();
}

// Renders both paints into one stage image and fills the path with that. The image has to be made
// first, while the state still holds the original paints. The path comes in stage coordinates, so
// it and the image both go through the inverse matrix, which the fill undoes.
void SWFGraphicsPort::RasterizePaint(const FloatRect& bounds, const CQuorPath& path) {
  const CQuorImage image = RenderPaints(state(), bounds);
  const FloatMatrix to_user = InvertMatrix(state().GetMatrix());
  const SavedGState saved(gstates_);
  state().clip = {};  // The path has been cut to it.
  SetColorServer(CQuorPaint::NewImage(image, kIdentityMatrix), to_user);
  // The image holds this server's effect already, and a second pass would apply it twice.
  SetAlphaServer({});
  FillPath(path.Transform(to_user));
}

// Places the mask above the group's content as a bitmap whose alpha comes from luminance. It works
// in user space, at 4 pixels per unit, and leaves the matrix to the placed object.
void SWFGraphicsPort::RasterizeSoftMask(const TransparencyGroup& group, float opacity) {
  const FloatRect bounds = Padded(group.bounds.GetBoundingBox(), kSoftMaskMargin);
  const CQuorPath area = PathBuilder(bounds).NewQuorPath();
  const IntRect pixels = RoundOut(Scaled(bounds, kSoftMaskPixelsPerUnit));
  const CQuorImage image = NewCanvas(pixels);
  const CQuorFunction transfer = RenderSoftMask(state(), area, image);
  const SwfCharacter& bitmap = DefineLuminanceBitmap(characters(), image, transfer, opacity);

  constexpr float kPixel = 1 / kSoftMaskPixelsPerUnit;
  // The whole pixels, measured in units again. A box from 0.1 to 10 is padded to -3.9 to 14,
  // rounds out to pixels -16 to 56, and covers -4 to 14; the bitmap's first pixel therefore lies
  // at -4.
  const FloatRect covered = Scaled(ToFloatRect(pixels), kPixel);
  Draft shape(characters().NewShape());
  shape->outline().SetFillStyle(SwfBitmapFill(bitmap.id(), {kPixel, 0, 0, kPixel, covered.x0, covered.y0}));
  ReplayPathToShape(area, *shape);
  shape->SetBounds(covered);
  SwfObject& object = NextObject(shape.Finish());
  if (const FloatMatrix matrix = state().GetMatrix(); !IsIdentityMatrix(matrix)) object.SetMatrix(matrix);
  // The Alpha mode acts on what lies beneath, so the content has to be on the frame by now.
  // Placing directly on the group's frame also bypasses the open clipping layers.
  group.frame.Show(object, {SwfBlendMode::Alpha});
}

}  // namespace vantle
