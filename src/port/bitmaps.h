#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hostclients/quor_function.h"
#include "hostclients/quor_image.h"
#include "movie/animation.h"
#include "movie/bitmap.h"

/// Host images as bitmap characters.
namespace vantle {

/// No bitmap has been made then.
class CompressionFailure : public VarnException {
 public:
  CompressionFailure() : VarnException("Error in zlib compression") {}
};

/// Reads an image, and chooses between a JPEG, a colour-mapped and a 32-bit bitmap for it.
class ImageEncoder {
 public:
  ImageEncoder(const CQuorImage& image, bool has_alpha, VersionCode version, const SwfAnimation& animation);

  /// The bytes, alpha first, of the colour of a lossless image that has but one. Else empty.
  std::span<const uint8_t> OnlyColor() const;

  /// Once only.
  SwfCharacter& Define(SwfShapeFactory& characters) const;

 private:
  bool ChooseLossless(uint32_t raster_compression) const;
  uint32_t palette_entry_size() const { return has_alpha_ ? 4 : 3; }
  SwfCharacter& DefineJPEG(SwfShapeFactory& characters) const;
  SwfCharacter& DefineColorMapped(SwfShapeFactory& characters) const;
  SwfCharacter& DefineDirect(SwfShapeFactory& characters) const;

  const CQuorImage& image_;
  BitmapSize size_;
  bool has_alpha_;
  VersionCode version_;
  uint32_t jpeg_quality_;
  bool came_as_jpeg_;
  bool is_lossless_;
  CLigoSharedBuff pixels_;
  CLigoSharedBuff palette_;  // Empty unless the bitmap can do with one.
};

/// The colour, opaque, where a one-bit image is opaque, and nothing elsewhere.
SwfCharacter& DefineMaskBitmap(SwfShapeFactory& characters, const CQuorImage& mask, const FloatColor& color);

/// White, with the image's luminance as its alpha: through the transfer function, if there is one, and then multiplied
/// by the opacity.
SwfCharacter& DefineLuminanceBitmap(SwfShapeFactory& characters, const CQuorImage& image, const CQuorFunction& transfer,
                                    float opacity);

}  // namespace vantle
