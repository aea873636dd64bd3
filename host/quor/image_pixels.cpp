/*
 * Reads an image's pixels as alpha, red, green and blue bytes, whatever its space and depth, and
 * judges the picture by them. A reader checks the buffer once and, for a space of one component,
 * works out the colour of each possible sample beforehand; At then looks up or converts one pixel.
 * The smoothness test compares sampled pairs of pixels, while the palette search walks the rows
 * and gives up at the 256th colour. Both ask IsReadable first, because the reader's constructor
 * throws for a buffer that is too short.
 */
#include "host/quor/image_pixels.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "host/ligo/memory.h"

namespace host::quor {
namespace {

Argb IndexedColor(const ColorSpaceObject& space, double index, bool alpha_last) {
  const uint8_t* entry = &space.table[static_cast<size_t>(Confine(index, 0.0, 255.0)) * space.EntrySize()];
  if (!space.has_alpha) return {255, entry[0], entry[1], entry[2]};
  return alpha_last ? Argb{entry[3], entry[0], entry[1], entry[2]} : Argb{entry[0], entry[1], entry[2], entry[3]};
}

// Each sample must lie within its own bounds: with 10 to 20 for all of them, a single sample of 21
// is enough to escape the key.
bool IsKeyed(const std::optional<ChromaKey>& key, std::span<const uint8_t> samples) {
  if (!key) return false;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] < key->low[i] || samples[i] > key->high[i]) return false;
  }
  return true;
}

/// An open-addressed set with room to spare for a palette.
class ColorSet {
 public:
  /// Answers whether the colour is new.
  bool Insert(Argb color) {
    const auto key = std::bit_cast<uint32_t>(color);
    for (size_t i = (key * 2654435761U) >> (32 - kBits);; i = (i + 1) % slots_.size()) {
      if (slots_[i] == key) return false;
      // Another colour has the slot, so the search moves on. It ends because SmallPalette stops at
      // 256 colours, which leaves most of the 2048 slots empty.
      if (slots_[i]) continue;
      slots_[i] = key;
      return true;
    }
  }

 private:
  static constexpr int kBits = 11;
  std::array<std::optional<uint32_t>, size_t{1} << kBits> slots_;
};

/// The next pixel of a row that may differ from pixel x. Pixels of less than a byte have the size 0.
int64_t NextChange(const uint8_t* row, int64_t x, int64_t width, int64_t size) {
  if (size == 0) return x + 1;
  // Each byte is compared with the one a pixel earlier, so the first mismatch lies in the first
  // pixel that differs. For 3-byte pixels A A B, x = 0 finds it at byte 6, 7 or 8, and the
  // division gives 2; a row without a change gives width.
  const uint8_t* next = row + (x + 1) * size;
  return (std::mismatch(next, row + width * size, next - size).first - row) / size;
}

}  // namespace

PixelReader::PixelReader(const ImageData& image)
    : image_(image),
      space_(&image.color_space()),
      bytes_(BytesOf(image.pixels).data()),
      alpha_last_((image.encoding & kQuorEncodingAlphaLast) != 0) {
  if (!image.IsReadable()) throw std::invalid_argument("the image's buffer does not hold its pixels");
  if (space_->Components() > 1) return;

  const bool is_indexed = space_->model == ColorModel::Indexed;
  const int highest = (1 << image.bits_per_pixel) - 1;
  // Without a decode array an indexed sample is its own index, and others spread over 0 to 1: an
  // 8-bit sample of 51 gives 0.2, or 0.8 with a decode of 1 to 0.
  const auto [low, high] = image.decode.value_or(std::array{0.0F, is_indexed ? static_cast<float>(highest) : 1.0F});
  for (int sample = 0; sample <= highest; ++sample) {
    const double value = (double{high} - low) / highest * sample + low;
    Argb color = is_indexed ? IndexedColor(*space_, value, alpha_last_)
                            : ToArgb(space_->ToColor(std::array{static_cast<float>(Confine(value, 0.0, 1.0))}, 1));
    if (IsKeyed(image.chroma_key, std::array{static_cast<uint8_t>(sample)})) color[0] = 0;
    colors_.push_back(color);
  }
}

Argb PixelReader::At(int64_t x, int64_t y) const {
  const int64_t bits = image_.bits_per_pixel;
  const uint8_t* pixel = bytes_ + y * image_.byte_width + x * bits / 8;
  // The leftmost pixel has the highest bits. At 1 bit, x = 10 reads byte 1 and shifts by 8 - 1 - 2
  // = 5. The table's size is a power of two, so one less is the mask.
  if (!colors_.empty()) return colors_[(*pixel >> (8 - bits - x * bits % 8)) & (colors_.size() - 1)];

  const size_t count = space_->model == ColorModel::Rgb ? 3 : 4;
  const std::span samples(space_->has_alpha && !alpha_last_ ? pixel + 1 : pixel, count);
  uint8_t alpha = space_->has_alpha ? pixel[alpha_last_ ? count : 0] : 255;
  if (IsKeyed(image_.chroma_key, samples)) alpha = 0;
  if (space_->model == ColorModel::Rgb) return {alpha, samples[0], samples[1], samples[2]};
  std::array<float, 4> inks = {};
  std::ranges::transform(samples, inks.begin(), FromByte);
  return ToArgb(space_->ToColor(inks, FromByte(alpha)));
}

bool IsSmooth(const ImageData& image) {
  constexpr int kSamples = 2048;
  constexpr int kGentleStep = 32;
  if (!image.IsReadable()) return false;

  // Irrational strides spread the samples evenly, and fall in step with no pattern in the picture.
  const auto spread = [](int i, double stride, int64_t size) {
    return static_cast<int64_t>(std::fmod(i * stride, 1.0) * static_cast<double>(size - 1));
  };
  const PixelReader reader(image);
  int balance = 0;
  for (int i = 0; i < kSamples; ++i) {
    const int64_t x = spread(i, 0.7548776662, image.width());
    const int64_t y = spread(i, 0.5698402910, image.height());
    const Argb here = reader.At(x, y);
    const Argb next = reader.At(std::min(x + 1, image.width() - 1), std::min(y + 1, image.height() - 1));
    int step = 0;
    for (size_t channel = 1; channel < here.size(); ++channel)
      step = std::max(step, std::abs(here[channel] - next[channel]));
    // Equal pairs do not count, so flat areas have no weight, and an image of one colour ends at
    // 0, which is not smooth.
    if (step > 0) balance += step <= kGentleStep ? 1 : -1;
  }
  return balance > 0;
}

std::vector<uint8_t> SmallPalette(const ImageData& image) {
  constexpr size_t kTooMany = 256;
  if (!image.IsReadable()) return {};

  const PixelReader reader(image);
  const bool has_alpha = image.color_space().has_alpha;
  const int64_t width = image.width();
  ColorSet seen;
  size_t count = 0;
  std::vector<uint8_t> palette;
  for (int64_t y = 0; y < image.height(); ++y) {
    const uint8_t* row = BytesOf(image.pixels).data() + y * image.byte_width;
    if (y > 0 && std::memcmp(row, row - image.byte_width, image.RowBytes()) == 0) continue;
    for (int64_t x = 0; x < width; x = NextChange(row, x, width, image.bits_per_pixel / 8)) {
      Argb color = reader.At(x, y);
      // Transparency from the chroma key is dropped, as entries of three bytes could not tell such
      // colours apart.
      if (!has_alpha) color[0] = 255;
      if (!seen.Insert(color)) continue;
      if (++count == kTooMany) return {};
      for (size_t i = has_alpha ? 0 : 1; i < color.size(); ++i) palette.push_back(color[i]);
    }
  }
  return palette;
}

}  // namespace host::quor
