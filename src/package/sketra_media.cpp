// The bitmaps of a Sketra package.

#include "package/sketra_media.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "movie/bitmap.h"
#include "movie/swf/png_encoder.h"
#include "movie/swf/zlib_codec.h"
#include "package/sketra_values.h"

namespace vantle {
namespace {

// The data must inflate to exactly the size that the dimensions call for. Any other result throws,
// so callers can index the buffer by width and height without further checks.
CLigoSharedBuff Inflated(const DefineBitsLosslessTag& tag, uint32_t size) {
  CLigoSharedBuff data(size);
  if (InflateToBuffer(tag.data, data.bytes()) != size) ThrowMemoryCopyError();
  return data;
}

/// Gives pixels of four bytes, whose alpha stands at `alpha_at`, their colours as they were before they were
/// premultiplied.
void Unpremultiply(std::span<uint8_t> pixels, size_t alpha_at) {
  // The span must hold whole pixels, because each step cuts four bytes off its front.
  constexpr size_t kPixelSize = 4;
  for (; !pixels.empty(); pixels = pixels.subspan(kPixelSize)) {
    const int alpha = pixels[alpha_at];
    // Nothing can be divided by an alpha of zero, and the colour of such a pixel is lost, so its
    // bytes stay as they are.
    if (alpha == 0) continue;
    for (size_t i = 0; i < kPixelSize; ++i) {
      // Adding half of alpha rounds to the nearest value: with alpha 128, a byte of 64 gives
      // (16320 + 64) / 128 = 128. A colour byte greater than its alpha would come out above 255,
      // so it is capped.
      if (i != alpha_at) pixels[i] = static_cast<uint8_t>(std::min(255, (pixels[i] * 255 + alpha / 2) / alpha));
    }
  }
}

/// Without its alpha, but in the colours that were drawn rather than those that alpha has darkened.
CLigoSharedBuff DirectToPNG(const DefineBitsLosslessTag& tag) {
  const size_t area = size_t{tag.width} * tag.height;
  const CLigoSharedBuff data = Inflated(tag, ByteSize(area, 4));
  const std::span<uint8_t> pixels = data.bytes();
  // Each pixel is four bytes with the colours in the last three. Only this tag has alpha in the
  // first one; for the other tag that byte is dropped unread.
  if (tag.code() == TagCode::DefineBitsLossLess2) Unpremultiply(pixels, 0);
  // Packs the pixels in place. Going forward is what makes this work, as a write never reaches a
  // pixel not yet read: pixel 1 moves from bytes 5-7 to bytes 3-5. Source and target can overlap,
  // hence memmove.
  for (size_t i = 0; i < area; ++i) std::memmove(&pixels[i * 3], &pixels[i * 4 + 1], 3);
  return EncodePNG(pixels, tag.width, tag.height, 3);
}

/// In its true colours.
CLigoSharedBuff ColorMappedToPNG(const DefineBitsLosslessTag& tag) {
  // The size of a table entry is also the number of channels in the PNG. Entries of four bytes
  // have their alpha last, unlike direct pixels, and keep it in the result.
  const uint32_t components = tag.table_entry_size();
  const size_t stride = IndexRowStride(tag.width);
  // The inflated data is the colour table followed by one row of indices for each line of the
  // picture.
  const CLigoSharedBuff data = Inflated(tag, ByteSize(tag.height, stride, tag.color_table_size));
  const std::span<uint8_t> table = data.bytes().first(tag.color_table_size);
  // Correcting the table once corrects every pixel that is copied from it below.
  if (components == 4) Unpremultiply(table, 3);

  const CLigoSharedBuff pixels(ByteSize(size_t{tag.width} * tag.height, components));
  auto out = pixels.bytes().begin();
  for (size_t y = 0; y < tag.height; ++y) {
    // Rows begin a stride apart but only the width is read, which skips any padding. With three
    // components, index 5 copies bytes 15-17 of the table.
    for (const size_t index : data.bytes().subspan(table.size() + y * stride, tag.width)) {
      out = std::copy_n(&table[index * components], components, out);
    }
  }
  return EncodePNG(pixels.bytes(), tag.width, tag.height, components);
}

// The item's name has no extension, since it is what a BitmapFill refers to; the href has one,
// since it names the entry.
void WriteBitmapItem(XMLStream& xml, uint16_t id, const char* extension, const char* compression,
                     std::span<const uint8_t> file) {
  const std::string name = sketra::BitmapName(id);
  const std::string entry_name = "library/" + name + extension;
  xml.GetFactory().WriteBinaryEntry(entry_name, file);
  sketra::Element(xml, "DOMBitmapItem",
                  {{"name", name}, {"originalCompressionType", compression}, {"href", entry_name}});
}

void WritePNG(XMLStream& xml, const DefineBitsLosslessTag& tag) {
  const CLigoSharedBuff png = tag.format == PixelFormat::ColorMapped ? ColorMappedToPNG(tag) : DirectToPNG(tag);
  WriteBitmapItem(xml, tag.character_id, ".png", "lossless", png.bytes());
}

}  // namespace

void WriteBitmapItem(XMLStream& xml, const SwfCharacter& bitmap) {
  if (const auto* jpeg = dynamic_cast<const SwfJPEGBitmap*>(&bitmap)) {
    // The image bytes go into the package as the tag holds them, without being decoded.
    WriteBitmapItem(xml, jpeg->id(), ".jpg", "photo", jpeg->tag()->image);
  } else if (const auto* lossless = dynamic_cast<const SwfZLibBitmap*>(&bitmap)) {
    WritePNG(xml, *lossless->tag());
  }
}

}  // namespace vantle
