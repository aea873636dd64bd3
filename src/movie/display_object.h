#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "movie/swf/primitives.h"

namespace vantle {

class SwfCharacter;

/// How one instance of a character is to be placed. A change that no placement could hold is refused at once.
class SwfObject {
 public:
  explicit SwfObject(const SwfCharacter& character) : character_(character) {}

  const SwfCharacter& character() const { return character_; }

  void SetDepth(uint32_t depth) { depth_ = depth; }
  void SetName(std::string name) { unwritten_name_ = std::move(name); }
  void SetColorMultiply(const FloatColor& factors) { color_transform_ = SwfCXForm(factors); }

  /// In host units. It overrides the four below.
  void SetMatrix(const FloatMatrix& matrix) { explicit_matrix_ = TagMatrix(WithTranslationInTwips(matrix)); }

  void Scale(float x, float y);
  void Skew(float x, float y);
  void Rotate(float radians);
  void Translate(float dx, float dy);

 private:
  friend class SwfFrame;

  struct Transformation {
    double scale_x = 1;
    double scale_y = 1;
    double rotation = 0;
    double x = 0;
    double y = 0;

    TagMatrix ToMatrix() const;
  };

  void SetTransformation(const Transformation& transformation);

  /// None where the object stands as its character was drawn. A move writes the identity for that.
  std::optional<TagMatrix> PlacementMatrix() const;

  const SwfCharacter& character_;
  uint32_t depth_ = 0;
  uint16_t ratio_ = 0;
  std::string unwritten_name_;
  std::optional<SwfCXForm> color_transform_;
  std::optional<TagMatrix> explicit_matrix_;
  Transformation transformation_;
  bool was_reshaped_ = false;  // Scaled, skewed or rotated.
};

}  // namespace vantle
