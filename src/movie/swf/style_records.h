/*
 * Holds fills, gradient stops and line styles as plain values, where each style writes itself to
 * the BitWriter it is given and is told by its caller which colour format to use.
 */
#pragma once

#include <cstdint>
#include <span>

#include "movie/swf/primitives.h"

/// FILLSTYLE and LINESTYLE records. Whether their colours have alpha is up to the shape.
namespace vantle {

struct TagSolidFill {
  SwfColor color;

  void Write(BitWriter& writer, bool with_alpha) const;
};

struct TagGradient {
  // Where the stop sits along the gradient, from 0 at its start to 255 at its end.
  uint8_t ratio;
  SwfColor color;
};

enum class GradientType : uint8_t { Linear = 0x10, Radial = 0x12, Focal = 0x13 };

struct TagGradientFill {
  /// Their count has four bits.
  static constexpr size_t kMaxStops = 15;

  GradientType type;
  TagMatrix matrix;
  // Borrowed, so the array of stops must stay alive and in place until Write has run.
  std::span<const TagGradient> stops;
  float focal_point;

  void Write(BitWriter& writer, bool with_alpha) const;
};

struct TagTiledBitmapFill {
  uint16_t bitmap_id;
  TagMatrix matrix;

  void Write(BitWriter& writer, bool with_alpha) const;
};

struct TagLineStyle {
  uint16_t width;
  SwfColor color;

  void Write(BitWriter& writer, bool with_alpha) const;
};

enum class SwfCap : uint8_t { Round, None, Square };
enum class SwfJoin : uint8_t { Round, Bevel, Miter };

struct TagLineStyle2 {
  uint16_t width;
  SwfColor color;
  SwfCap cap;
  SwfJoin join;
  float miter_limit;
  bool closed;

  void Write(BitWriter& writer, bool with_alpha) const;
};

}  // namespace vantle
