#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "hostclients/quor_image.h"

/// Reading the pixels of host images, plain or tiled. An image whose buffer is too short for its bounds is an error.
namespace vantle {

/// The value is the size of a pixel. Alpha is straight, and 255 where the image has none.
enum class PixelLayout : uint32_t { RGB = 3, ARGB = 4 };

constexpr uint32_t SizeOf(PixelLayout layout) { return static_cast<uint32_t>(layout); }

/// Packed rows, first row first. The host renders an image whose pixels cannot be read as they are.
CLigoSharedBuff ConvertImageToRGBA(const CQuorImage& image, PixelLayout layout);

/// Sets the index of each pixel of a one-bit image to 1 where the image is opaque. The rows are padded, and cleared.
void ExpandMaskBitsToBytes(const CQuorImage& mask, std::span<uint8_t> index_rows);

void PremultiplyAlpha(std::span<uint8_t> argb);

}  // namespace vantle
