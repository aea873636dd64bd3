#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "vantle/geometry.h"

/// What is drawn. It is made before any clock starts, and is the same in every run.
namespace bench {

inline constexpr uint32_t kPageWidth = 1920;
inline constexpr uint32_t kPageHeight = 1080;
inline constexpr const char* kFontFile = "DejaVuSans.ttf";
inline constexpr float kFontSize = 12;

struct Circle {
  VantlePoint centre;
  float radius;
  float red, green, blue;
};

using Polyline = std::array<VantlePoint, 9>;

struct TextLine {
  VantlePoint origin;
  std::string ascii;
};

/// Packed rows of R, G, B.
struct Photograph {
  uint32_t side;
  Bytes pixels;
};

/// Of radius 5 to 20, no two of one colour.
std::vector<Circle> MakeCircles(size_t count);
std::vector<Polyline> MakePolylines(size_t count);

/// Each of 50 characters.
std::vector<TextLine> MakeTextLines(size_t count);

/// Detail at every scale, fainter the finer it is, under a little grain.
Photograph MakePhotograph(uint32_t side);

/// The calls that the module's port and the peer have in common, so that both get the very same ones.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual void SetColor(float red, float green, float blue) = 0;
  virtual void SetRoundPen(float width) = 0;
  virtual void MoveTo(VantlePoint point) = 0;
  virtual void LineTo(VantlePoint point) = 0;
  virtual void CurveTo(VantlePoint first, VantlePoint second, VantlePoint end) = 0;
  virtual void ClosePath() = 0;
  virtual void Fill() = 0;
  virtual void Stroke() = 0;

  /// Lays the characters out in kFontFile at kFontSize, and fills them.
  virtual void Show(const TextLine& line) = 0;
};

using Drawing = std::function<void(Painter&)>;

void Draw(Painter& painter, const Circle& circle);
void Draw(Painter& painter, std::span<const Circle> circles);
void Draw(Painter& painter, std::span<const Polyline> polylines);
void Draw(Painter& painter, std::span<const TextLine> lines);

}  // namespace bench
