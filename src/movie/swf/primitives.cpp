#include "movie/swf/primitives.h"

#include <cmath>

#include "movie/swf/numbers.h"

namespace vantle {
namespace {

constexpr uint32_t kCountBits = 5;

/// 16.16 terms of at most 31 bits.
constexpr float kMatrixTermLimit = 16384;

/// 8.8 terms of at most 15 bits.
constexpr uint32_t kCXFormCountBits = 4;
constexpr int32_t kCXFormOne = 256;

int32_t ToFixed16(float value) { return Truncate(value * 65536.0); }

void WriteSignedPair(BitWriter& writer, int32_t first, int32_t second) {
  const uint32_t bits = SignedBits({first, second});
  writer.writeBits(bits, kCountBits);
  writer.writeBits(first, bits);
  writer.writeBits(second, bits);
}

bool HasSkew(const FloatMatrix& matrix) { return matrix.b != 0 || matrix.c != 0; }

}  // namespace

SwfColor SwfColor::From(const FloatColor& color) {
  return {ToColorByte(color.red), ToColorByte(color.green), ToColorByte(color.blue), ToColorByte(color.alpha)};
}

void SwfColor::Write(BitWriter& writer, bool with_alpha) const {
  writer.writeU8(red);
  writer.writeU8(green);
  writer.writeU8(blue);
  if (with_alpha) writer.writeU8(alpha);
}

SwfRect::SwfRect(const IntRect& twips)
    : twips_(twips),
      bits_(SignedBits({RequirePosition(twips.x0), RequirePosition(twips.y0), RequirePosition(twips.x1),
                        RequirePosition(twips.y1)})) {}

void SwfRect::Write(BitWriter& writer) const {
  writer.writeBits(bits_, kCountBits);
  for (const int32_t edge : {twips_.x0, twips_.x1, twips_.y0, twips_.y1}) writer.writeBits(edge, bits_);
  writer.Align();
}

SwfCXForm::SwfCXForm(const FloatColor& factors) {
  const auto term = [](float factor) { return Round(factor * kCXFormOne); };
  multiply_terms_ = {term(factors.red), term(factors.green), term(factors.blue), term(factors.alpha)};
  if (BitLength(computeCXFormBits()) > kCXFormCountBits) throw VarnException("colour factor is out of range");
}

uint32_t SwfCXForm::computeCXFormBits() const {
  if (!multiply_terms_) return 0;
  const auto [red, green, blue, alpha] = *multiply_terms_;
  return SignedBits({red, green, blue, alpha, kCXFormOne});
}

void SwfCXForm::Write(BitWriter& writer) const {
  const uint32_t bits = computeCXFormBits();
  writer.writeFlag(false);  // No terms to add.
  writer.writeFlag(multiply_terms_.has_value());
  writer.writeBits(bits, kCXFormCountBits);
  if (multiply_terms_) {
    for (const int32_t term : *multiply_terms_) writer.writeBits(term, bits);
  }
  writer.Align();
}

// Without scale terms a player scales by 1, so a matrix that collapses everything keeps them too.
TagMatrix::TagMatrix(const FloatMatrix& matrix) : TagMatrix(matrix, true, HasSkew(matrix)) {}

TagMatrix::TagMatrix(const FloatMatrix& matrix, bool has_scale, bool has_rotate)
    : matrix_(matrix), has_scale_(has_scale), has_rotate_(has_rotate) {
  for (const float term : {matrix.a, matrix.b, matrix.c, matrix.d}) {
    if (std::abs(RequireFinite(term)) >= kMatrixTermLimit) throw VarnException("matrix term is out of range");
  }
  RequirePosition(Round(matrix.tx));
  RequirePosition(Round(matrix.ty));
}

void TagMatrix::Write(BitWriter& writer) const {
  writer.writeFlag(has_scale_);
  if (has_scale_) WriteSignedPair(writer, ToFixed16(matrix_.a), ToFixed16(matrix_.d));
  writer.writeFlag(has_rotate_);
  if (has_rotate_) WriteSignedPair(writer, ToFixed16(matrix_.b), ToFixed16(matrix_.c));
  WriteSignedPair(writer, Round(matrix_.tx), Round(matrix_.ty));
  writer.Align();
}

FloatMatrix WithTranslationInTwips(FloatMatrix matrix) {
  matrix.tx *= kTwipsPerUnit;
  matrix.ty *= kTwipsPerUnit;
  return matrix;
}

}  // namespace vantle
