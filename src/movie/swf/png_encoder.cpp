#include "movie/swf/png_encoder.h"

#include <png.h>

#include "binder/scope_exit.h"
#include "binder/stream.h"
#include "movie/swf/error_fence.h"

namespace vantle {
namespace {

constexpr int kBitDepth = 8;
constexpr int kCompressionLevel = 6;

int ColorType(uint32_t components) {
  return components == 3 ? PNG_COLOR_TYPE_RGB : components == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_GRAY;
}

ErrorFence& FenceOf(png_structp png) { return *static_cast<ErrorFence*>(png_get_error_ptr(png)); }

void OnError(png_structp png, const char* message) { FenceOf(png).Fail(message); }

void OnWrite(png_structp png, png_bytep bytes, size_t count) {
  FenceOf(png).CallBack([&] { static_cast<CLigoPositionableStream*>(png_get_io_ptr(png))->Write({bytes, count}); });
}

}  // namespace

CLigoSharedBuff EncodePNG(std::span<const uint8_t> pixels, uint32_t width, uint32_t height, uint32_t components) {
  CLigoPositionableStream output;
  ErrorFence fence;
  png_structp png = nullptr;
  png_infop info = nullptr;
  const ScopeExit destroy([&] { png_destroy_write_struct(&png, &info); });
  fence.Run([&] {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &fence, OnError, [](png_structp, const char*) {});
    info = png_create_info_struct(png);
    if (!info) ThrowBadAlloc();
    png_set_write_fn(png, &output, OnWrite, [](png_structp) {});
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_compression_level(png, kCompressionLevel);
    png_set_IHDR(png, info, width, height, kBitDepth, ColorType(components), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (size_t y = 0; y < height; ++y) png_write_row(png, &pixels[y * width * components]);
    png_write_end(png, info);
  });
  return output.ReadAll();
}

}  // namespace vantle
