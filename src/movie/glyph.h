#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "movie/outline.h"

namespace vantle {

/// One glyph of a font: drawing commands in the font's units, which become its shape when it is added to the font.
class SwfGlyph {
 public:
  /// The ends of moves and lines are rounded to whole units.
  void MoveTo(FloatPoint point);
  void LineTo(FloatPoint point);
  void CubicTo(FloatPoint first, FloatPoint second, FloatPoint end);
  void ClosePath();

  /// Draws the commands into an outline, under a matrix that leads to twips.
  void Apply(SwfOutline& outline, const FloatMatrix& matrix, double tolerance) const;

  std::span<const uint8_t> GetGlyphShape() const { return shape_; }

  uint16_t character_code = 0;
  float advance = 0;  ///< In ems.
  SwfRect bounds;

 private:
  friend class SwfFont;

  struct SwfPathCommand {
    enum class Kind : uint8_t { MoveTo, LineTo, CubicTo, ClosePath } kind;
    FloatPoint end = {};
    FloatPoint first = {};
    FloatPoint second = {};
  };

  void EndDefinition(double tolerance);

  std::vector<SwfPathCommand> commands_;
  std::vector<uint8_t> shape_;
  mutable uint32_t index_ = 0;  // Kept by the font.
};

}  // namespace vantle
