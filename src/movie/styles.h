#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "movie/swf/shape_tags.h"
#include "movie/swf/style_records.h"

/// How an outline is painted.
namespace vantle {

struct SwfSolidFill {
  FloatColor color;
  FillSide side = FillSide::Right;

  void ApplyFill(TagShape& target) const;
};

/// A tiled bitmap.
class SwfBitmapFill {
 public:
  /// The matrix maps pixels to host units.
  SwfBitmapFill(uint16_t bitmap_id, const FloatMatrix& matrix)
      : bitmap_id_(bitmap_id), matrix_(WithTranslationInTwips(matrix)) {}

  uint16_t bitmap_id() const { return bitmap_id_; }

  /// With its translation in twips.
  const FloatMatrix& matrix() const { return matrix_; }

  void ApplyFill(TagShape& target) const;

 private:
  uint16_t bitmap_id_;
  FloatMatrix matrix_;
};

class SwfGradientFill {
 public:
  /// The matrix maps into host units: the x axis from -1/2 to 1/2 for a linear gradient, the unit circle for a radial
  /// one. The focal point lies on that circle's x axis.
  static SwfGradientFill Linear(const FloatMatrix& matrix);
  static SwfGradientFill Radial(const FloatMatrix& matrix, float focal_point);

  bool is_focal() const { return type_ == GradientType::Focal; }

  /// Stops of equal ratio keep their order. A sixteenth is ignored.
  void AddStop(const FloatColor& color, uint8_t ratio);

  /// Without stops it does nothing.
  void ApplyFill(TagShape& target) const;

 private:
  SwfGradientFill(GradientType type, const FloatMatrix& matrix, float focal_point)
      : type_(type), focal_point_(focal_point), matrix_(matrix) {}

  GradientType type_;
  float focal_point_;
  FloatMatrix matrix_;
  std::vector<TagGradient> stops_;
};

using SwfFillStyle = std::variant<SwfSolidFill, SwfBitmapFill, SwfGradientFill>;

struct SwfStrokeStyle {
  static constexpr float kMaxMiterLimit = 255;

  /// In host units: the record has 16 bits of twips.
  static constexpr float kMaxWidth = 3276.75;

  FloatColor color;
  float width = 0;  ///< In host units.
  SwfCap cap = SwfCap::Round;
  SwfJoin join = SwfJoin::Round;
  float miter_limit = kMaxMiterLimit;
  bool closed = false;

  /// Only the line styles of DefineShape4 have more than a colour and a width.
  void EmitLineStyle(TagShape& target, bool for_shape4) const;
};

}  // namespace vantle
