/*
 * Cuts images into tiles on a grid. TiledImage gives an image a Producer, which holds a plain copy
 * of the image's data and the tiling; IterateTiles finds it there and starts a TileIterator,
 * unless the tiling is the default one. Each call for a tile cuts the one at the current position
 * and then moves right, or down to the start of the next row, until null marks the end.
 */
#include "host/quor/image_tiles.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "host/ligo/memory.h"
#include "host/quor/providers.h"

namespace host::quor {
namespace {

/// Neither black nor white nor clear, so that it shows when a reader takes it for the image.
constexpr uint8_t kFiller = 0xA5;

struct Producer final : Object {
  static constexpr const char* kName = "QuorVirtualImageProducer";
  static constexpr std::array kInterfaces = {Names<QuorVirtualImage>::kInterface};

  Producer(ImageData image, Tiling grid) : source(std::move(image)), tiling(grid) {}
  const ImageData source;
  const Tiling tiling;
};

int32_t ToInt32(int64_t value) {
  if (!std::in_range<int32_t>(value)) throw std::range_error("a tile is out of range");
  return static_cast<int32_t>(value);
}

// Bits count from the highest of each byte. Where whole bytes do not line up, single bits are set
// and their neighbours kept, so filler beside the image's edge survives.
void CopyBits(const uint8_t* from, int64_t from_bit, uint8_t* to, int64_t to_bit, int64_t count) {
  if (from_bit % 8 == 0 && to_bit % 8 == 0 && count % 8 == 0) {
    std::copy_n(from + from_bit / 8, count / 8, to + to_bit / 8);
    return;
  }
  for (; count > 0; --count, ++from_bit, ++to_bit) {
    const int mask = 0x80 >> (to_bit % 8);
    const bool is_set = (from[from_bit / 8] & (0x80 >> (from_bit % 8))) != 0;
    to[to_bit / 8] = static_cast<uint8_t>((to[to_bit / 8] & ~mask) | (is_set ? mask : 0));
  }
}

class TileIterator final : public Object {
 public:
  static constexpr const char* kName = "QuorVirtualImageIterator";
  static constexpr std::array kInterfaces = {Names<QuorVirtualImageIterator>::kInterface};

  // With an offset of 10 and a width of 4 the first edge is (2 - 4) % 4 = -2, so tiles start at
  // -2, 2, 6 and 10.
  TileIterator(ImageData image, Tiling tiling)
      : image_(std::move(image)),
        tiling_(tiling),
        left_(FirstEdge(tiling.offset_x, tiling.width)),
        x_(left_),
        y_(FirstEdge(tiling.offset_y, tiling.height)) {}

  LigoContainer* Next() {
    // The tile is cut before the position moves, so a Cut that throws leaves the iterator where it
    // was. The pointer answered is borrowed from tile_, which the next call replaces.
    tile_ = y_ < image_.height() ? Cut() : Handle();
    x_ += tiling_.width;
    if (x_ >= image_.width()) {
      x_ = left_;
      y_ += tiling_.height;
    }
    return tile_;
  }

 private:
  /// The last line of the grid that is not after the image's first pixel.
  static int64_t FirstEdge(int64_t offset, int64_t size) { return (offset % size - size) % size; }

  Handle Cut() const {
    ImageData tile = image_;
    const int64_t x0 = image_.bounds.x0 + x_;
    const int64_t y0 = image_.bounds.y0 + y_;
    tile.bounds = {ToInt32(x0), ToInt32(y0), ToInt32(x0 + tiling_.width), ToInt32(y0 + tiling_.height)};
    tile.byte_width = ToInt32(tile.RowBytes());
    // The compressed bytes are those of the whole image, so a tile goes without them.
    tile.compression_params = {};
    tile.compressed = {};

    // An image whose buffer is too short has tiles whose buffers are too short.
    const bool is_readable = image_.IsReadable();
    tile.pixels = NewBuffer(is_readable ? tile.byte_width * tile.height() : 0);
    std::ranges::fill(BytesOf(tile.pixels), kFiller);
    const int64_t bits = image_.bits_per_pixel;
    const int64_t first = std::max<int64_t>(x_, 0);
    // Clips the tile to the image: at x_ = 8, a tile 4 wide on an image 10 wide copies 2 pixels
    // and leaves 2 as filler.
    const int64_t count = std::min(x_ + tiling_.width, image_.width()) - first;
    const int64_t end = is_readable ? std::min(y_ + tiling_.height, image_.height()) : 0;
    for (int64_t y = std::max<int64_t>(y_, 0); y < end; ++y) {
      CopyBits(BytesOf(image_.pixels).data() + y * image_.byte_width, first * bits,
               BytesOf(tile.pixels).data() + (y - y_) * tile.byte_width, (first - x_) * bits, count * bits);
    }
    return Make<ImageObject>(std::move(tile));
  }

  ImageData image_;
  Tiling tiling_;
  int64_t left_, x_, y_;  ///< From the image's first pixel.
  Handle tile_;
};

LigoError* NextTile(LigoContainer* iterator, LigoContainer** tile) {
  return Guard([&] { Answer(tile, Cast<TileIterator>(iterator).Next()); });
}

}  // namespace

void AttachProducer(ImageData& image, LigoContainer* producer) {
  const ImageData& source = Cast<Producer>(producer).source;
  // Only size and depth are compared, so the image may lie elsewhere than the source. The check
  // comes before any change, so a refused image stays as it was.
  if (image.width() != source.width() || image.height() != source.height() ||
      image.bits_per_pixel != source.bits_per_pixel) {
    throw std::invalid_argument("the producer makes another image");
  }
  image.pixels = source.pixels;
  image.byte_width = source.byte_width;
  image.producer = Handle::Retain(producer);
}

ImageData WithoutProducer(ImageData image) {
  image.producer = {};
  return image;
}

Handle IterateTiles(const ImageData& image) {
  const auto* producer = TryCast<Producer>(image.producer);
  if (!producer || producer->tiling.width == 0) return {};
  return Make<TileIterator>(WithoutProducer(image), producer->tiling);
}

Handle TiledImage(LigoContainer* image, Tiling tiling) {
  const bool is_whole = tiling.width == 0 && tiling.height == 0;
  if (!is_whole && (tiling.width <= 0 || tiling.height <= 0)) throw std::invalid_argument("a tile has no pixels");
  ImageData tiled = Cast<ImageObject>(image).data;
  // Dropping an earlier producer keeps virtual images from nesting when one is tiled anew.
  tiled.producer = Make<Producer>(WithoutProducer(tiled), tiling);
  return Make<ImageObject>(std::move(tiled));
}

void ProvideTiles() {
  Provide(QuorVirtualImage{});
  // Both entries advance the same iterator, so a tile taken through one is not given again by the
  // other.
  Provide(QuorVirtualImageIterator{.GetTile = NextTile, .GetTileImage = NextTile});
}

}  // namespace host::quor
