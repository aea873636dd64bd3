#include "port/bitmaps.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string_view>
#include <utility>

#include "movie/swf/jpeg_encoder.h"
#include "movie/swf/numbers.h"
#include "movie/swf/zlib_codec.h"
#include "port/pixels.h"

namespace vantle {
namespace {

/// Below this many pixels the tables of a JPEG outweigh what it saves.
constexpr uint64_t kSmallestJPEGArea = 4096;
constexpr size_t kMaxColors = 256;
constexpr size_t kARGB = SizeOf(PixelLayout::ARGB);

bool IsDCTEncodedImage(CNoxObject parameters) {
  if (!parameters) return false;
  const CNoxDict dictionary(std::move(parameters));
  const CNoxArray filters = dictionary.GetArray("Filter");
  const CNoxArray filter_parameters = dictionary.GetArray("DecodeParms");
  return filters.Count() == 1 && filter_parameters.Count() == 1 &&
         CNoxString(filters.GetAt(0)).Get() == std::string_view("DCTDecode");
}

std::vector<uint8_t> ReadToEnd(const CLigoSimpleStream& stream) {
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 16384> block;
  std::span<const uint8_t> filled;
  do {
    filled = stream.Read(block);
    bytes.insert(bytes.end(), filled.begin(), filled.end());
  } while (filled.size() == block.size());
  return bytes;
}

DeflatedBytes Compress(std::span<const uint8_t> data) {
  DeflatedBytes deflated(data);
  if (deflated.bytes().empty()) throw CompressionFailure();
  return deflated;
}

/// The data of a colour-mapped bitmap: a table and rows of indices, all 0 at first.
class ColorMappedPixels {
 public:
  ColorMappedPixels(BitmapSize size, size_t table_size)
      : size_(size), table_size_(table_size), data_(ByteSize(size.height, IndexRowStride(size.width), table_size)) {}

  std::span<uint8_t> table() { return std::span(data_).first(table_size_); }
  std::span<uint8_t> index_rows() { return std::span(data_).subspan(table_size_); }

  /// Gives each pixel the index that `index_of` answers for its four bytes.
  template <class IndexOf>
  void MapPixels(std::span<const uint8_t> argb, IndexOf index_of) {
    for (size_t y = 0; y < size_.height; ++y) {
      uint8_t* row = &index_rows()[y * IndexRowStride(size_.width)];
      for (size_t x = 0; x < size_.width; ++x) row[x] = index_of(argb.subspan((y * size_.width + x) * kARGB, kARGB));
    }
  }

  SwfCharacter& Define(SwfShapeFactory& characters, bool has_alpha) const {
    const DeflatedBytes deflated = Compress(data_);
    Draft bitmap(characters.NewColorMappedZLibBitmap());
    bitmap->SetDimensions(size_);
    bitmap->data = deflated.bytes();
    bitmap->color_table_size = static_cast<uint32_t>(table_size_);
    bitmap->has_alpha = has_alpha;
    return bitmap.Finish();
  }

 private:
  BitmapSize size_;
  size_t table_size_;
  std::vector<uint8_t> data_;
};

/// Finds colours in a palette by bisection.
class PaletteIndex {
 public:
  PaletteIndex(std::span<const uint8_t> palette, size_t entry_size) : entry_size_(entry_size) {
    for (size_t i = 0; i < palette.size() / entry_size; ++i) {
      entries_.emplace_back(Key(palette.subspan(i * entry_size, entry_size)), static_cast<uint8_t>(i));
    }
    std::ranges::sort(entries_);
    last_ = entries_.front();
  }

  /// 0 for a colour that is not there.
  uint8_t operator()(std::span<const uint8_t> argb) {
    const uint32_t key = Key(argb.last(entry_size_));
    if (key != last_.first) {
      const auto found = std::ranges::lower_bound(entries_, key, {}, &Entry::first);
      last_ = found != entries_.end() && found->first == key ? *found : Entry(key, 0);
    }
    return last_.second;
  }

 private:
  using Entry = std::pair<uint32_t, uint8_t>;

  static uint32_t Key(std::span<const uint8_t> color) {
    return std::accumulate(color.begin(), color.end(), 0U, [](uint32_t key, uint8_t byte) { return key << 8 | byte; });
  }

  size_t entry_size_;
  std::vector<Entry> entries_;
  Entry last_;  // Neighbouring pixels are mostly alike.
};

}  // namespace

ImageEncoder::ImageEncoder(const CQuorImage& image, bool has_alpha, VersionCode version, const SwfAnimation& animation)
    : image_(image),
      size_(BitmapSize::Of(image.GetBounds())),
      has_alpha_(has_alpha),
      version_(version),
      jpeg_quality_(animation.jpeg_quality()),
      came_as_jpeg_(IsDCTEncodedImage(image.GetExistingCompressionParams())),
      is_lossless_(ChooseLossless(animation.settings.raster_compression)),
      pixels_(ConvertImageToRGBA(image, is_lossless_ || has_alpha ? PixelLayout::ARGB : PixelLayout::RGB)) {
  if (!is_lossless_) return;
  CLigoSharedBuff palette = image.UsesLessThan256Colors();
  const size_t size = palette.bytes().size();
  if (!image.HasChromaKey() && size % palette_entry_size() == 0 && size / palette_entry_size() <= kMaxColors) {
    palette_ = std::move(palette);
  }
}

bool ImageEncoder::ChooseLossless(uint32_t raster_compression) const {
  if (version_.IsProfile() || came_as_jpeg_) return false;
  if (size_.area() < kSmallestJPEGArea || image_.HasChromaKey() || has_alpha_) return true;
  return raster_compression == kVantleRasterLossless ||
         (raster_compression == kVantleRasterAutomatic && !image_.IsSmoothSmelter());
}

std::span<const uint8_t> ImageEncoder::OnlyColor() const {
  return palette_.bytes().size() == palette_entry_size() ? palette_.bytes() : std::span<uint8_t>();
}

SwfCharacter& ImageEncoder::Define(SwfShapeFactory& characters) const {
  if (!is_lossless_) return DefineJPEG(characters);
  return palette_.bytes().empty() ? DefineDirect(characters) : DefineColorMapped(characters);
}

SwfCharacter& ImageEncoder::DefineJPEG(SwfShapeFactory& characters) const {
  std::span<uint8_t> pixels = pixels_.bytes();
  std::optional<DeflatedBytes> alpha;
  if (has_alpha_) {
    std::vector<uint8_t> plane(size_.area());
    for (size_t i = 0; i < plane.size(); ++i) {
      plane[i] = pixels[i * kARGB];
      std::memmove(&pixels[i * 3], &pixels[i * kARGB + 1], 3);
    }
    if (std::ranges::any_of(plane, [](uint8_t value) { return value != 255; })) alpha = Compress(plane);
  }
  std::vector<uint8_t> jpeg = came_as_jpeg_ && !has_alpha_
                                  ? ReadToEnd(image_.GetExistingCompressionStream())
                                  : EncodeJPEG(pixels, size_.width, size_.height, version_, jpeg_quality_);
  Draft bitmap(characters.NewJPEGBitmap());
  bitmap->image = std::move(jpeg);
  if (alpha) bitmap->alpha = alpha->bytes();
  return bitmap.Finish();
}

SwfCharacter& ImageEncoder::DefineColorMapped(SwfShapeFactory& characters) const {
  ColorMappedPixels mapped(size_, palette_.bytes().size());
  mapped.MapPixels(pixels_.bytes(), PaletteIndex(palette_.bytes(), palette_entry_size()));
  const std::span<uint8_t> table = mapped.table();
  std::ranges::copy(palette_.bytes(), table.begin());
  if (has_alpha_) {
    PremultiplyAlpha(table);
    for (auto entry = table.begin(); entry != table.end(); entry += kARGB) std::rotate(entry, entry + 1, entry + kARGB);
  }
  return mapped.Define(characters, has_alpha_);
}

SwfCharacter& ImageEncoder::DefineDirect(SwfShapeFactory& characters) const {
  const bool is_translucent = has_alpha_ || image_.HasChromaKey();
  if (is_translucent) PremultiplyAlpha(pixels_.bytes());
  const DeflatedBytes deflated = Compress(pixels_.bytes());
  Draft bitmap(characters.NewZLibBitmap());
  bitmap->SetDimensions(size_);
  bitmap->data = deflated.bytes();
  bitmap->has_alpha = is_translucent;
  return bitmap.Finish();
}

SwfCharacter& DefineMaskBitmap(SwfShapeFactory& characters, const CQuorImage& mask, const FloatColor& color) {
  ColorMappedPixels mapped(BitmapSize::Of(mask.GetBounds()), 2 * kARGB);
  const std::array<uint8_t, kARGB> opaque = {TruncatedColorByte(color.red), TruncatedColorByte(color.green),
                                             TruncatedColorByte(color.blue), 255};
  std::ranges::copy(opaque, mapped.table().last(kARGB).begin());
  ExpandMaskBitsToBytes(mask, mapped.index_rows());
  return mapped.Define(characters, true);
}

SwfCharacter& DefineLuminanceBitmap(SwfShapeFactory& characters, const CQuorImage& image, const CQuorFunction& transfer,
                                    float opacity) {
  ColorMappedPixels mapped(BitmapSize::Of(image.GetBounds()), kMaxColors * kARGB);
  std::array<uint8_t, kMaxColors> alpha_of_luminance;
  std::ranges::fill(mapped.table(), 255);
  for (size_t level = 0; level < kMaxColors; ++level) {
    mapped.table()[level * kARGB + 3] = alpha_of_luminance[level] = static_cast<uint8_t>(level);
    if (!transfer) continue;
    float alpha = 0;
    transfer.ApplyFunction(static_cast<float>(level) / 255, {&alpha, 1});
    alpha_of_luminance[level] = TruncatedColorByte(std::clamp(alpha, 0.0F, 1.0F));
  }
  if (opacity < 1) {
    for (uint8_t& alpha : alpha_of_luminance) alpha = TruncatedColorByte(alpha / 255.0F * std::max(opacity, 0.0F));
  }
  mapped.MapPixels(ConvertImageToRGBA(image, PixelLayout::ARGB).bytes(), [&](std::span<const uint8_t> argb) {
    return alpha_of_luminance[static_cast<uint8_t>(0.3F * argb[1] + 0.59F * argb[2] + 0.11F * argb[3])];
  });
  return mapped.Define(characters, true);
}

}  // namespace vantle
