/*
 * Makes the benchmark's inputs with a fixed-seed generator and plays them to a Painter. Each Make
 * function starts a generator of its own, so its result depends on its argument alone and not on
 * what was made before. The Draw overloads send nothing but Painter calls, and set colour and pen
 * ahead of the shapes that use them, so these settings have to last until the shapes are painted.
 */
#include "bench/drawings.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string_view>

namespace bench {
namespace {

/// The standard fixes what the engine answers, but not what its distributions make of that.
class Random {
 public:
  // Every whole number below 2^24 is exact in a float, so the share is exact too and stays below
  // 1. Between 5 and 20, a draw of 2^23 gives a share of 0.5 and so 12.5.
  float Between(float low, float high) { return std::lerp(low, high, static_cast<float>(Below(kSteps)) / kSteps); }
  size_t Below(size_t limit) { return engine_() % limit; }

  // The braces fix the order of the draws, x and then y. As arguments of a plain call they could
  // come in either order, and the same seed could give other points.
  VantlePoint OnPage(float margin) {
    return {Between(margin, kPageWidth - margin), Between(margin, kPageHeight - margin)};
  }

 private:
  static constexpr size_t kSteps = 1 << 24;

  std::mt19937 engine_;
};

/// Adds random levels that lie `cell` pixels apart, with straight ramps between them.
void AddOctave(std::vector<float>& plane, size_t side, size_t cell, float amplitude, Random& random) {
  // A position reads the knot where its cell starts and the one after. With a side of 10 and cells
  // of 4, position 9 lies in cell 2 and reads knots 2 and 3, so 10 / 4 + 2 = 4 knots are needed.
  const size_t knots = side / cell + 2;
  std::vector<float> levels(knots * knots);
  for (float& level : levels) level = random.Between(-amplitude, amplitude);
  const auto share = [&](size_t position) { return static_cast<float>(position % cell) / static_cast<float>(cell); };
  std::vector<float> row(knots);
  for (size_t y = 0; y < side; ++y) {
    const float* above = &levels[y / cell * knots];
    for (size_t i = 0; i < knots; ++i) row[i] = std::lerp(above[i], above[knots + i], share(y));
    for (size_t x = 0; x < side; ++x) plane[y * side + x] += std::lerp(row[x / cell], row[x / cell + 1], share(x));
  }
}

std::vector<float> Clouds(size_t side, size_t finest_cell, float amplitude, Random& random) {
  std::vector<float> plane(side * side);
  // For a side of 4096 and a finest cell of 1, the cells are 1024, 256, 64, 16, 4 and 1, with the
  // amplitude halved each time. The finest cell has to be at least 1, since a cell of 0 would pass
  // the test and then be divided by.
  for (size_t cell = side / 4; cell >= finest_cell; cell /= 4, amplitude /= 2) {
    AddOctave(plane, side, cell, amplitude, random);
  }
  return plane;
}

}  // namespace

std::vector<Circle> MakeCircles(size_t count) {
  constexpr uint32_t kColorStep = 0x9E3779;  // Odd, so it comes to each of the 2^24 colours once.
  Random random;
  std::vector<Circle> circles(count);
  uint32_t color = 0;
  for (Circle& circle : circles) {
    color += kColorStep;
    const auto component = [&](int shift) { return static_cast<float>(color >> shift & 0xFF) / 255; };
    // The margin equals the largest radius, so no circle crosses the edge of the page.
    circle = {random.OnPage(20), random.Between(5, 20), component(16), component(8), component(0)};
  }
  return circles;
}

std::vector<Polyline> MakePolylines(size_t count) {
  constexpr float kStep = 30;
  Random random;
  std::vector<Polyline> polylines(count);
  for (Polyline& polyline : polylines) {
    // Nine points are eight steps of at most 30 along each axis, so this margin of 240 keeps the
    // whole line on the page.
    VantlePoint pen = random.OnPage(8 * kStep);
    for (VantlePoint& point : polyline) {
      point = pen;
      pen = {pen.x + random.Between(-kStep, kStep), pen.y + random.Between(-kStep, kStep)};
    }
  }
  return polylines;
}

std::vector<TextLine> MakeTextLines(size_t count) {
  constexpr size_t kLength = 50;
  constexpr std::string_view kProse =
      "The quick brown fox jumps over the lazy dog, and 1234567890 other animals watch it from the far side of the "
      "river. Why? Nobody knows; perhaps they have nothing else to do on a wet Monday in June.";
  Random random;
  std::vector<TextLine> lines(count);
  for (TextLine& line : lines) {
    line.origin = {random.Between(0, kPageWidth - kLength * kFontSize),
                   random.Between(kFontSize, kPageHeight - kFontSize)};
    while (line.ascii.size() < kLength) line.ascii += kProse[random.Below(kProse.size())];
  }
  return lines;
}

Photograph MakePhotograph(uint32_t side) {
  constexpr size_t kComponents = 3;
  Random random;
  const std::vector<float> brightness = Clouds(side, 1, 64, random);
  Photograph photograph = {side, Bytes(brightness.size() * kComponents)};
  for (size_t component = 0; component < kComponents; ++component) {
    const std::vector<float> tint = Clouds(side, 64, 32, random);
    for (size_t i = 0; i < tint.size(); ++i) {
      // With a side of 4096 the octaves add up to at most 126 for brightness and 56 for tint, so
      // the level can run from -55 to 311. Without the clamp, converting such a value to uint8_t
      // would be undefined.
      const float level = 128 + brightness[i] + tint[i] + random.Between(-1, 1);
      photograph.pixels[i * kComponents + component] = static_cast<uint8_t>(std::clamp(level, 0.0F, 255.0F));
    }
  }
  return photograph;
}

void Draw(Painter& painter, const Circle& circle) {
  constexpr float kKappa = 0.55228475F;  // The handles of a quarter circle, as a share of the radius.
  const auto [x, y] = circle.centre;
  const float r = circle.radius;
  const float h = kKappa * r;
  painter.SetColor(circle.red, circle.green, circle.blue);
  painter.MoveTo({x + r, y});
  painter.CurveTo({x + r, y + h}, {x + h, y + r}, {x, y + r});
  painter.CurveTo({x - h, y + r}, {x - r, y + h}, {x - r, y});
  painter.CurveTo({x - r, y - h}, {x - h, y - r}, {x, y - r});
  painter.CurveTo({x + h, y - r}, {x + r, y - h}, {x + r, y});
  painter.ClosePath();
  painter.Fill();
}

void Draw(Painter& painter, std::span<const Circle> circles) {
  for (const Circle& circle : circles) Draw(painter, circle);
}

void Draw(Painter& painter, std::span<const Polyline> polylines) {
  painter.SetColor(0.1F, 0.3F, 0.6F);
  painter.SetRoundPen(2.5F);
  for (const Polyline& polyline : polylines) {
    painter.MoveTo(polyline.front());
    for (const VantlePoint& point : std::span(polyline).subspan(1)) painter.LineTo(point);
    painter.Stroke();
  }
}

void Draw(Painter& painter, std::span<const TextLine> lines) {
  painter.SetColor(0, 0, 0);
  for (const TextLine& line : lines) painter.Show(line);
}

}  // namespace bench
