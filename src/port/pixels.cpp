/*
 * Turns host images into packed RGB or ARGB bytes, and one-bit masks into one index byte per
 * pixel. Both read the image through ReadImageTiles, which hands out runs of pixels, one row of
 * one tile at a time, after checking that the tile's buffer is long enough. SourceFormat says
 * where the colours of a run lie. An image that it cannot describe is first drawn into a new RGB
 * image, and that one is read instead.
 */
#include "port/pixels.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "hostclients/quor_port.h"
#include "movie/bitmap.h"
#include "movie/swf/numbers.h"

namespace vantle {
namespace {

/// A stretch of one row of an image, as a tile has it.
struct SourceRun {
  // Points into the tile's buffer, which VisitTile holds only while it runs, so a visitor must not
  // keep it.
  const uint8_t* tile_row;
  size_t first;  ///< The index in that row of its first pixel.
  size_t count;
  size_t x, y;  ///< Its place in the image, from the corner of the bounds.
};

// Visits the part of a tile that lies within the image, row by row. A tile that lies wholly
// outside is skipped.
template <class Visit>
void VisitTile(const CQuorImage& tile, const IntRect& image, int32_t bits_per_pixel, Visit& visit) {
  const IntRect own = tile.GetBounds();
  // Kept in 64 bits, so that the products of rows and stride below cannot overflow.
  const int64_t x0 = std::max(own.x0, image.x0);
  const int64_t y0 = std::max(own.y0, image.y0);
  const int64_t x1 = std::min(own.x1, image.x1);
  const int64_t y1 = std::min(own.y1, image.y1);
  if (x0 >= x1 || y0 >= y1) return;

  const CLigoSharedBuff pixels = tile.GetSharedBuffer();
  const int64_t stride = tile.GetByteWidth();
  // Measured from the tile's own left edge, where its rows begin, and rounded up to whole bytes:
  // 10 pixels of one bit need 2 bytes.
  const int64_t row_size = ((x1 - own.x0) * bits_per_pixel + 7) / 8;
  // The last row needs only its pixels and not the full stride: 3 rows with a stride of 16 and 12
  // bytes of pixels need 2 * 16 + 12 = 44 bytes. A buffer shorter than one row makes the right
  // side negative and fails as well.
  if (stride < row_size || (y1 - 1 - own.y0) * stride > std::ssize(pixels.bytes()) - row_size) ThrowMemoryCopyError();
  for (int64_t y = y0; y < y1; ++y) {
    visit(SourceRun{&pixels.bytes()[(y - own.y0) * stride], static_cast<size_t>(x0 - own.x0),
                    static_cast<size_t>(x1 - x0), static_cast<size_t>(x0 - image.x0),
                    static_cast<size_t>(y - image.y0)});
  }
}

/// Tiles may have any size and order.
template <class Visit>
void ReadImageTiles(const CQuorImage& image, int32_t bits_per_pixel, Visit visit) {
  const IntRect bounds = image.GetBounds();
  if (!image.IsVirtual()) return VisitTile(image, bounds, bits_per_pixel, visit);
  CQuorVirtualImageIterator tiles;
  const CQuorImage whole = image.InstantiateImage(tiles);
  // A virtual image may also come back in one piece, without an iterator.
  if (!tiles) return VisitTile(whole, bounds, bits_per_pixel, visit);
  while (const CQuorImage tile = tiles.GetTileImage()) VisitTile(tile, bounds, bits_per_pixel, visit);
}

/// Where the bytes of a colour lie, in a pixel or in the table entry that it indexes.
class SourceFormat {
 public:
  explicit SourceFormat(const CQuorImage& image) : space_(image.GetColorSpace()), has_alpha_(space_.HasAlpha()) {
    const bool alpha_last = has_alpha_ && image.HasAlphaLast();
    // Red is at 1 and alpha at 0 if alpha comes first, red at 0 and alpha at 3 if it comes last.
    // Without alpha both are 0, and Convert does not read alpha_.
    red_ = has_alpha_ && !alpha_last ? 1 : 0;
    alpha_ = alpha_last ? 3 : 0;
    if (space_.GetFamily() != kQuorFamilyIndexed) return;
    table_ = &Required(space_.GetIndexedTable());
    // The decode pair maps pixel values to table entries. Without one each value stands for
    // itself; with {255, 0} the slope is -1, so 0 picks entry 255 and 255 picks entry 0.
    const DecodePair decode = image.GetDecode().value_or(DecodePair{0, 255});
    const double slope = (double{1} * decode[1] - decode[0]) / 255;
    for (int i = 0; i < 256; ++i) entry_of_index_[i] = static_cast<uint8_t>(Truncate(slope * i + decode[0]));
  }

  bool has_alpha() const { return has_alpha_; }
  int32_t bits_per_pixel() const { return table_ ? 8 : 8 * color_size(); }

  // True if Convert can read the pixels directly: 8 bits for an index, 24 for RGB, 32 with alpha.
  // A chroma key rules it out, since Convert would copy the keyed colours as opaque ones.
  bool Describes(const CQuorImage& image) const {
    return !image.HasChromaKey() && image.GetBitsPerPixel() == bits_per_pixel() &&
           (!table_ || space_.GetIndexedNumComps() == color_size());
  }

  template <PixelLayout kLayout>
  void Convert(const SourceRun& run, uint8_t* out) const {
    const size_t size = color_size();
    // Source and target have the same bytes in the same order, so the run is copied whole. An
    // alpha_ of 3 means that alpha comes last and has to be moved to the front.
    if (!table_ && size == SizeOf(kLayout) && alpha_ == 0) {
      std::memcpy(out, run.tile_row + run.first * size, run.count * size);
      return;
    }
    for (size_t i = run.first; i < run.first + run.count; ++i) {
      // An index is first mapped by the decode table, then scaled to the entry's size: entry 5 of
      // an RGB table starts at byte 15.
      const uint8_t* color = table_ ? table_ + entry_of_index_[run.tile_row[i]] * size : run.tile_row + i * size;
      if constexpr (kLayout == PixelLayout::ARGB) *out++ = has_alpha_ ? color[alpha_] : 255;
      std::memcpy(out, color + red_, 3);
      out += 3;
    }
  }

 private:
  int32_t color_size() const { return has_alpha_ ? 4 : 3; }

  CQuorColorSpace space_;  // Keeps the table alive.
  bool has_alpha_;
  size_t red_;
  size_t alpha_;
  const uint8_t* table_ = nullptr;
  std::array<uint8_t, 256> entry_of_index_ = {};
};

CLigoSharedBuff ConvertPixels(const CQuorImage& image, const SourceFormat& format, PixelLayout layout) {
  const BitmapSize size = BitmapSize::Of(image.GetBounds());
  CLigoSharedBuff pixels(ByteSize(size.area(), SizeOf(layout)));
  if (image.IsVirtual()) std::ranges::fill(pixels.bytes(), 0);  // The tiles may leave gaps.
  ReadImageTiles(image, format.bits_per_pixel(), [&](const SourceRun& run) {
    // Row 2, pixel 3 of an RGB image 10 wide starts at byte (2 * 10 + 3) * 3 = 69.
    uint8_t* out = &pixels.bytes()[(run.y * size.width + run.x) * SizeOf(layout)];
    layout == PixelLayout::RGB ? format.Convert<PixelLayout::RGB>(run, out)
                               : format.Convert<PixelLayout::ARGB>(run, out);
  });
  return pixels;
}

// The result has 24 or 32 bits in base RGB, a form that SourceFormat can describe, so
// ConvertImageToRGBA reads it without asking again.
CQuorImage RasterizeImage(const CQuorImage& image, bool with_alpha) {
  CQuorImage rendered =
      CQuorImage::NewAlloc(CQuorColorSpace::NewBase(kQuorBaseRGB, with_alpha), image.GetBounds(), with_alpha ? 32 : 24);
  const CQuorRasterPort port(rendered);
  // Comes before the image, which may leave pixels unpainted.
  port.Erase();
  port.Image(image);
  return rendered;
}

}  // namespace

CLigoSharedBuff ConvertImageToRGBA(const CQuorImage& image, PixelLayout layout) {
  const SourceFormat format(image);
  if (format.Describes(image)) return ConvertPixels(image, format, layout);
  // A chroma key needs alpha even if the colour space has none, because the keyed pixels turn
  // transparent.
  const CQuorImage rendered = RasterizeImage(image, format.has_alpha() || image.HasChromaKey());
  return ConvertPixels(rendered, SourceFormat(rendered), layout);
}

// The span must hold the padded stride for each row of the mask. Pixels that no tile covers keep
// the value that the caller put there.
void ExpandMaskBitsToBytes(const CQuorImage& mask, std::span<uint8_t> index_rows) {
  const size_t stride = IndexRowStride(BitmapSize::Of(mask.GetBounds()).width);
  // With the usual decode of {0, 1} a set bit gives index 1; with {1, 0} a clear bit does.
  const bool invert = mask.GetDecode().value_or(DecodePair{0, 1})[0] != 0;
  ReadImageTiles(mask, 1, [&](const SourceRun& run) {
    for (size_t i = 0; i < run.count; ++i) {
      const size_t bit = run.first + i;
      // The shift binds tighter than the &, and the highest bit is the leftmost pixel: pixel 10 is
      // tested in byte 1 with 0x80 >> 2 = 0x20.
      const bool is_set = run.tile_row[bit / 8] & 0x80 >> bit % 8;
      index_rows[run.y * stride + run.x + i] = is_set != invert;
    }
  });
}

void PremultiplyAlpha(std::span<uint8_t> argb) {
  // Works in place on whole pixels; up to three bytes left at the end stay as they are.
  for (; argb.size() >= 4; argb = argb.subspan(4)) {
    if (argb[0] == 255) continue;
    const float alpha = argb[0] / 255.0F;
    for (uint8_t& component : argb.subspan(1, 3)) {
      // Rounds to the nearest value: 200 under an alpha of 128 becomes 100.39, and so 100. An
      // alpha of 0 turns the colour black.
      component =
          static_cast<uint8_t>(component * alpha + 0.5);  // NOLINT(bugprone-incorrect-roundings): never negative.
    }
  }
}

}  // namespace vantle
