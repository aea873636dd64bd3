#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "hostclients/matrix.h"
#include "movie/swf/bit_writer.h"

/// The value records that tags embed. Each refuses, when it is made, a value that its fields cannot hold, so that
/// writing one never fails.
namespace vantle {

class XMLStream;

/// Components from 0 to 1.
struct FloatColor {
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 1;
};

struct SwfColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 0;

  static SwfColor From(const FloatColor& color);
  void Write(BitWriter& writer, bool with_alpha) const;
};

/// RECT, in twips.
class SwfRect {
 public:
  /// Empty, with fields of no bits.
  SwfRect() = default;
  explicit SwfRect(const IntRect& twips);

  void Write(BitWriter& writer) const;

 private:
  IntRect twips_ = {};
  uint32_t bits_ = 0;
};

/// CXFORMWITHALPHA. The module only ever multiplies.
class SwfCXForm {
 public:
  /// Changes nothing, and has no terms.
  SwfCXForm() = default;
  explicit SwfCXForm(const FloatColor& factors);

  void Write(BitWriter& writer) const;

 private:
  uint32_t computeCXFormBits() const;

  std::optional<std::array<int32_t, 4>> multiply_terms_;
};

/// MATRIX. Its translation is in twips.
class TagMatrix {
 public:
  /// The identity, with neither optional pair of terms.
  TagMatrix() = default;

  /// Has the scale terms, and the rotation terms when the matrix turns or skews.
  explicit TagMatrix(const FloatMatrix& matrix);
  TagMatrix(const FloatMatrix& matrix, bool has_scale, bool has_rotate);

  void Write(BitWriter& writer) const;
  void WriteMatrixElement(XMLStream& xml, bool force_ty) const;

 private:
  FloatMatrix matrix_ = kIdentityMatrix;
  bool has_scale_ = false;
  bool has_rotate_ = false;
};

/// A matrix in host units, with its translation turned into twips.
FloatMatrix WithTranslationInTwips(FloatMatrix matrix);

}  // namespace vantle
