/*
 * Draws filled paths and images into the pixels of an RGB or ARGB image, behind tables of C
 * procedures. Both kinds of drawing end in the private Paint, which maps the path to the device,
 * cuts it to the image, makes a colour shader and perhaps an alpha shader, and blends the covered
 * pixels. The graphics state is plain data that the setters overwrite and that saving and
 * restoring stack. Setters pass over a handle of another kind, while the drawing procedures answer
 * an error.
 */
#include "host/quor/raster_port.h"

#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "host/ligo/memory.h"
#include "host/quor/coverage.h"
#include "host/quor/display_list.h"
#include "host/quor/image_pixels.h"
#include "host/quor/paint.h"
#include "host/quor/providers.h"
#include "host/quor/shader.h"

namespace host::quor {
namespace {

constexpr const char* kPortProcs = "QuorRasterPort";
constexpr const char* kStateProcs = "QuorRasterGStatePort";

// The matrix takes the paint to user space. Paint applies the state's own matrix after it.
struct Server {
  Handle paint;
  Matrix matrix;
};

// A colour without a paint draws black, and an alpha without a paint leaves the colour's own alpha
// as it is.
struct State {
  Matrix matrix;
  Server color;
  Server alpha;
};

/// Cairo says how much of each pixel a path covers. The colours are blended here, because Cairo's are premultiplied
/// and would not give a translucent image back as it was.
class RasterPort final : public Object {
 public:
  static constexpr const char* kName = "QuorRasterPort";
  static constexpr std::array kInterfaces = {kPortProcs, kStateProcs};

  explicit RasterPort(LigoContainer* image) : image_(Cast<ImageObject>(image).data) {
    // Scan conversion counts pixels in int32_t, hence the limit on the sides. Blend expects alpha,
    // where there is any, in the first byte.
    if (image_.color_space().model != ColorModel::Rgb || image_.producer || !image_.IsReadable() ||
        image_.width() > std::numeric_limits<int32_t>::max() || image_.height() > std::numeric_limits<int32_t>::max() ||
        (image_.encoding & kQuorEncodingAlphaLast) != 0) {
      throw std::invalid_argument("a raster port needs a plain RGB or ARGB image");
    }
  }

  State state;

  // The C procedure returns nothing, so a failure cannot be answered here and must not escape
  // either.
  void Save() noexcept {
    try {
      saved_.push_back(state);
    } catch (const std::bad_alloc&) {
      // GetLigoError reports this from now on, as nothing sets it back.
      lost_state_ = true;
    }
  }

  void Restore() {
    // A restore without a save leaves the state alone.
    if (saved_.empty()) return;
    state = std::move(saved_.back());
    saved_.pop_back();
  }

  bool lost_state() const { return lost_state_; }

  /// To white where there is no alpha.
  void Erase() { std::ranges::fill(BytesOf(image_.pixels), image_.color_space().has_alpha ? 0 : 255); }

  void FillPath(LigoContainer* path) { Paint(path, state, false); }

  // Fills the outline of the image's bounds with the image as the paint. The outline and the paint
  // go through the same matrix, which keeps them aligned. A mask takes the place of the alpha
  // server instead, so the current colour shows through it. Only a copy of the state is changed.
  void DrawImage(LigoContainer* image, const Matrix& matrix, uint32_t flags) {
    const VantleIntRect& r = Cast<ImageObject>(image).data.bounds;
    const Handle outline = RectPath(Narrow(r.x0), Narrow(r.y0), Narrow(r.x1), Narrow(r.y1));
    const bool is_mask = (flags & (kQuorImageStencil | kQuorImageAlphaMask)) != 0;
    State with_image = state;
    Server& server = is_mask ? with_image.alpha : with_image.color;
    server = {ImagePaint(Handle::Retain(image)), matrix};
    Paint(Transformed(Cast<PathObject>(outline), matrix), with_image, (flags & kQuorImageStencil) != 0);
  }

 private:
  // Rounds outwards, then keeps to the image. With bounds from 0 to 100, a box from 2.3 to 7.1
  // gives 2 to 8, and one from 150 to 160 gives 100 to 100, which Paint takes as empty. Confining
  // comes before the cast, since a double beyond int32_t cannot be converted.
  VantleIntRect PixelsUnder(const Box& box) const {
    const auto within = [](double value, double low, double high) {
      return static_cast<int32_t>(Confine(value, low, high));
    };
    const VantleIntRect& r = image_.bounds;
    return {within(std::floor(box.x0), r.x0, r.x1), within(std::floor(box.y0), r.y0, r.y1),
            within(std::ceil(box.x1), r.x0, r.x1), within(std::ceil(box.y1), r.y0, r.y1)};
  }

  void Paint(LigoContainer* user_path, const State& with, bool inverts_alpha) {
    const Handle device_path = Transformed(Cast<PathObject>(user_path), with.matrix);
    const auto& path = Cast<PathObject>(device_path);
    const VantleIntRect area = PixelsUnder(path.bounds());
    if (area.x0 >= area.x1 || area.y0 >= area.y1) return;

    // The shaders are asked for device points, so the paint's matrix comes first and the state's
    // second.
    const Shader color_at =
        ShaderFor(with.color.paint ? with.color.paint : Rgb(0, 0, 0), with.color.matrix.Then(with.matrix), area);
    AlphaShader alpha_at;
    if (with.alpha.paint) alpha_at = AlphaShaderFor(with.alpha.paint, with.alpha.matrix.Then(with.matrix), area);

    ScanConvert(path, area, [&](int32_t x, int32_t y, std::span<const uint8_t> coverage) {
      const int64_t size = image_.bits_per_pixel / 8;
      // The first row in memory is the one at bounds.y0: with y0 = -5, y = -3 is row 2. The 64-bit
      // product keeps large images from overflowing.
      uint8_t* row = BytesOf(image_.pixels).data() + int64_t{y - image_.bounds.y0} * image_.byte_width;
      for (int32_t i = 0; i < std::ssize(coverage); ++i) {
        if (coverage[i] == 0) continue;
        // Shaders are sampled at the middle of the pixel, not at its corner.
        const Point centre(x + i + 0.5, y + 0.5);
        Color color = color_at(centre);
        color.a *= FromByte(coverage[i]);
        // A stencil paints where its alpha is low: 0.25 leaves 0.75 of the colour.
        if (alpha_at) color.a *= inverts_alpha ? 1 - alpha_at(centre) : alpha_at(centre);
        Blend(color, std::span(row + (x + i - image_.bounds.x0) * size, size));
      }
    });
  }

  /// The pixel has three bytes, or four with alpha first.
  static void Blend(Color color, std::span<uint8_t> pixel) {
    // Counting back from the last byte finds red, green and blue in both layouts: at 0, 1, 2 of
    // three bytes and at 1, 2, 3 of four. A pixel without alpha counts as opaque, and its blended
    // alpha is dropped when the bytes are copied back.
    const size_t last = pixel.size() - 1;
    const Argb below = {pixel.size() == 4 ? pixel[0] : uint8_t{255}, pixel[last - 2], pixel[last - 1], pixel[last]};
    const Argb blended = ToArgb(Over(color, ToColor(below)));
    std::ranges::copy(std::span(blended).last(pixel.size()), pixel.begin());
  }

  // Render returns the image object and not this copy, so what is drawn has to land in pixels that
  // both refer to.
  ImageData image_;
  std::vector<State> saved_;
  bool lost_state_ = false;
};

// When making the port fails, the port stays null. The error goes to the caller, or is released
// here if the caller passed no place for it.
LigoContainer* NewImagePort(LigoContainer* image, LigoError** error) {
  LigoContainer* port = nullptr;
  Error failure = Error::Adopt(MakeOrFail(&port, [&] { return Make<RasterPort>(image); }));
  if (error) *error = failure.Detach();
  return port;
}

// The member pointer is a template argument, so the colour and the alpha each get a plain function
// that fits the C table.
template <Server State::*kServer>
void SetServer(LigoContainer* handle, LigoContainer* paint, const VantleMatrix* matrix, uint32_t /*flags*/) {
  if (auto* port = TryCast<RasterPort>(handle)) port->state.*kServer = {Handle::Retain(paint), Matrix::Of(matrix)};
}

template <auto kMember>
void Call(LigoContainer* handle) {
  if (auto* port = TryCast<RasterPort>(handle)) (port->*kMember)();
}

void SetMatrix(LigoContainer* handle, const VantleMatrix* matrix) {
  if (auto* port = TryCast<RasterPort>(handle)) port->state.matrix = Matrix::Of(matrix);
}

// Each call hands the caller an error of its own to release.
LigoError* GetLigoError(LigoContainer* handle) {
  const auto* port = TryCast<RasterPort>(handle);
  return port && port->lost_state() ? OutOfMemoryError().Detach() : nullptr;
}

LigoError* FillPath(LigoContainer* port, LigoContainer* path) {
  return Guard([&] { Cast<RasterPort>(port).FillPath(path); });
}

LigoError* DrawImage(LigoContainer* port, LigoContainer* image, const VantleMatrix* matrix, uint32_t flags) {
  return Guard([&] { Cast<RasterPort>(port).DrawImage(image, Matrix::Of(matrix), flags); });
}

LigoError* Erase(LigoContainer* port) {
  return Guard([&] { Cast<RasterPort>(port).Erase(); });
}

}  // namespace

// Patterns come back here: replaying a list can fill with a pattern, whose shader renders another
// list. The port goes away on return and the image stays.
Handle Render(LigoContainer* display_list, const Matrix& matrix, const VantleIntRect& bounds) {
  Handle image = AllocateImage(RgbaSpace(), bounds, 32);
  const Handle port = Make<RasterPort>(image);
  Cast<RasterPort>(port).state.matrix = matrix;
  Replay(display_list, port);
  return image;
}

void ProvideRasterPorts() {
  Provide(QuorNewRasterPortInterface{.NewImagePort = NewImagePort});
  Provide(QuorRasterPortInterface{.Erase = Erase});
  // This table and the last are registered under the names that RasterPort lists in kInterfaces,
  // so the two places must agree.
  Provide(
      QuorVantleInterface{
          .GetLigoError = GetLigoError,
          .SetAlphaServer = SetServer<&State::alpha>,
          .GSave = Call<&RasterPort::Save>,
          .GRestore = Call<&RasterPort::Restore>,
          .SetColorServer = SetServer<&State::color>,
          .FillPath = FillPath,
          .Image = DrawImage,
      },
      kPortProcs);
  Provide(QuorGStatePort{.SetMatrix = SetMatrix}, kStateProcs);
}

}  // namespace host::quor
