#include "host/quor/coverage.h"

#include <cairo.h>

#include <memory>
#include <mutex>
#include <vector>

namespace host::quor {
namespace {

/// Cairo's surfaces have at most 32767 pixels to a side, so an area is taken in blocks.
constexpr int32_t kBlockSide = 1024;

/// Cairo's coordinates have 24 bits before the point, and it takes their differences.
constexpr double kMaxReach = 1 << 21;

void FillBlock(const std::vector<Polyline>& polygons, bool even_odd, Point origin, int32_t width, int32_t height,
               std::span<uint8_t> block, int32_t stride) {
  // Cairo hands its objects from thread to thread through pools that a race detector cannot see into.
  static std::mutex mutex;
  const std::lock_guard lock(mutex);

  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_for_data(block.data(), CAIRO_FORMAT_A8, width, height, stride), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
  for (const Polyline& polygon : polygons) {
    cairo_new_sub_path(context.get());
    for (const Point& point : polygon.points) {
      const Point local = point - origin;
      if (std::max(std::abs(local.x), std::abs(local.y)) > kMaxReach) {
        throw std::range_error("the path reaches too far beyond the image");
      }
      cairo_line_to(context.get(), local.x, local.y);
    }
    cairo_close_path(context.get());
  }
  cairo_set_fill_rule(context.get(), even_odd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_fill(context.get());
  cairo_surface_flush(surface.get());
  if (const cairo_status_t status = cairo_status(context.get()))
    throw std::runtime_error(cairo_status_to_string(status));
}

}  // namespace

void ScanConvert(const PathObject& path, const VantleIntRect& area, const CoverageSink& sink) {
  const std::vector<Polyline> polygons = Flatten(path);
  std::vector<uint8_t> block;
  for (int32_t y = area.y0, height = 0; y < area.y1; y += height) {
    height = std::min(area.y1 - y, kBlockSide);
    for (int32_t x = area.x0, width = 0; x < area.x1; x += width) {
      width = std::min(area.x1 - x, kBlockSide);
      const int32_t stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
      block.assign(static_cast<size_t>(stride) * height, 0);
      FillBlock(polygons, path.elements().even_odd, Point(x, y), width, height, block, stride);
      for (int32_t row = 0; row < height; ++row) {
        sink(x, y + row, std::span(block).subspan(static_cast<size_t>(row) * stride, width));
      }
    }
  }
}

}  // namespace host::quor
