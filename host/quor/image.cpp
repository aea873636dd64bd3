/*
 * Images are made from pixels, from a producer or from a description, and then answer the module's
 * questions about them. Each way of making one fills an ImageData and ends in the ImageObject
 * constructor, which checks the depth against the colour space. Procedures that cannot report an
 * error read through DataOf, which stands in empty data for a wrong handle, while the others cast
 * inside Guard. InstantiateImage turns an image with a producer into tiles or into an image
 * without one.
 */
#include "host/quor/image.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "host/ligo/memory.h"
#include "host/ligo/stream.h"
#include "host/nox/nox.h"
#include "host/quor/image_object.h"
#include "host/quor/image_pixels.h"
#include "host/quor/image_tiles.h"
#include "host/quor/providers.h"

namespace host::quor {
namespace {

/// Twice 4096 by 4096.
constexpr int64_t kMaxAllocatedPixels = int64_t{1} << 25;

// The two arrays run in parallel, with an empty dictionary of parameters for each filter. One
// name, "DCTDecode", gives one entry in each.
Handle CompressionParams(std::vector<std::string> names) {
  std::vector<Handle> filters;
  std::vector<Handle> parameters;
  for (std::string& name : names) {
    filters.push_back(nox::String(std::move(name)));
    parameters.push_back(nox::Dict({}));
  }
  return nox::Dict({{"Filter", nox::Array(std::move(filters))}, {"DecodeParms", nox::Array(std::move(parameters))}});
}

template <class T>
std::optional<T> CopyOf(const void* value) {
  return value ? std::optional(*static_cast<const T*>(value)) : std::nullopt;
}

// The address is inside the image's own data, so it is valid only as long as the image.
template <class T>
const T* AddressOf(const std::optional<T>& value) {
  return value ? &*value : nullptr;
}

// Fills in what NewImage and NewImageProducer have in common. The pixels and the row width, or the
// producer, are left to the caller. Only the first two numbers of `decode` are kept.
ImageData Describe(LigoContainer* space, const VantleIntRect* bounds, uint32_t bits_per_pixel, uint32_t encoding,
                   const float* decode, const void* chroma_key, LigoContainer* opi, const void* matte_color) {
  return {.space = Handle::Retain(space),
          .bounds = Needed(bounds),
          .bits_per_pixel = bits_per_pixel,
          .encoding = encoding,
          .decode = decode ? std::optional(std::array{decode[0], decode[1]}) : std::nullopt,
          .chroma_key = CopyOf<ChromaKey>(chroma_key),
          .matte = CopyOf<Color>(matte_color),
          .opi = Handle::Retain(opi)};
}

LigoError* NewAlloc(LigoContainer** result, LigoContainer* space, const VantleIntRect* bounds, uint32_t bits_per_pixel,
                    uint32_t, uint32_t, void*, void*, void*, void*) {
  return MakeOrFail(result, [&] { return AllocateImage(Handle::Retain(space), Needed(bounds), bits_per_pixel); });
}

LigoError* NewImage(LigoContainer** result, LigoContainer* space, const VantleIntRect* bounds, uint32_t bits_per_pixel,
                    LigoSharedBuff* pixels, uint32_t byte_width, uint32_t encoding, const float* decode,
                    const void* chroma_key, LigoContainer* opi, const void* matte_color) {
  return MakeOrFail(result, [&] {
    ImageData image = Describe(space, bounds, bits_per_pixel, encoding, decode, chroma_key, opi, matte_color);
    // The buffer is shared with the caller by reference, not copied.
    image.pixels = Buffer::Retain(pixels);
    image.byte_width = byte_width;
    return Make<ImageObject>(std::move(image));
  });
}

LigoError* NewImageProducer(LigoContainer** result, LigoContainer* producer, LigoContainer* space,
                            const VantleIntRect* bounds, uint32_t bits_per_pixel, uint32_t encoding,
                            const float* decode, const void* chroma_key, LigoContainer* opi, const void* matte_color) {
  return MakeOrFail(result, [&] {
    ImageData image = Describe(space, bounds, bits_per_pixel, encoding, decode, chroma_key, opi, matte_color);
    AttachProducer(image, producer);
    return Make<ImageObject>(std::move(image));
  });
}

/// For the procedures that cannot fail, a handle that is no image has nothing.
const ImageData& DataOf(LigoContainer* handle) {
  // Static, because procedures such as GetBounds answer addresses inside it.
  static const ImageData kNothing;
  const auto* image = TryCast<ImageObject>(handle);
  return image ? image->data : kNothing;
}

const float* GetDecode(LigoContainer* image) {
  const auto& decode = DataOf(image).decode;
  return decode ? decode->data() : nullptr;
}

// An image with a producer answers no buffer, even if its data holds pixels.
LigoSharedBuff* GetSharedBuffer(LigoContainer* image) {
  return DataOf(image).producer ? nullptr : DataOf(image).pixels.get();
}

LigoError* IsSmoothSmelter(LigoContainer* image, int32_t* smooth, void*) {
  return Guard([&] { Answer(smooth, IsSmooth(Cast<ImageObject>(image).data)); });
}

LigoError* UsesLessThan256Colors(LigoContainer* image, int32_t* few, LigoSharedBuff** palette, void*) {
  return Guard([&] {
    const std::vector<uint8_t> entries = SmallPalette(Cast<ImageObject>(image).data);
    // Detach hands the new buffer's reference to the caller, so the buffer is made only if there
    // is somewhere to put it.
    if (palette) *palette = entries.empty() ? nullptr : NewBuffer(entries).Detach();
    Answer(few, !entries.empty());
  });
}

LigoError* GetExistingCompressionParams(LigoContainer* image, LigoContainer** dictionary, void*, void*, uint32_t) {
  return Guard([&] { Answer(dictionary, Cast<ImageObject>(image).data.compression_params); });
}

// An image that did not come compressed makes RewoundStream throw, and Guard turns that into the
// returned error.
LigoError* GetExistingCompressionStream(LigoContainer* image, LigoContainer** stream, void*, void*, uint32_t) {
  return Guard([&] { Answer(stream, Cast<ImageObject>(image).RewoundStream()); });
}

// With tiles, the instance is the same image, and the iterator gives its parts. Without them, an
// image that has a producer is replaced by one made from WithoutProducer, and any other image is
// its own instance.
LigoError* InstantiateImage(LigoContainer* handle, LigoContainer** instance, LigoContainer** iterator,
                            uint32_t /*mode*/, void*, void*, void*, void*, void*) {
  return Guard([&] {
    const ImageData& image = Cast<ImageObject>(handle).data;
    Handle tiles = iterator ? IterateTiles(image) : Handle();
    Handle made = tiles || !image.producer ? Handle::Retain(handle) : Make<ImageObject>(WithoutProducer(image));
    // If no instance is wanted, `made` keeps its reference and releases it at the end. Without an
    // iterator `tiles` is empty, so its Detach below loses nothing.
    if (instance) *instance = made.Detach();
    Answer(iterator, tiles.Detach());
  });
}

}  // namespace

bool ImageData::IsReadable() const {
  if (width() <= 0 || height() <= 0 || RowBytes() > byte_width) return false;
  // The last row needs no padding after it. Two rows of 9 bytes that start 12 apart need 12 + 9 =
  // 21 bytes, not 24. The product is taken in 64 bits so that a tall image cannot wrap it, and the
  // check above has made sure that height() - 1 is not negative.
  const uint64_t before_last_row = static_cast<uint64_t>(height() - 1) * byte_width;
  return before_last_row + RowBytes() <= BytesOf(pixels).size();
}

ImageObject::ImageObject(ImageData initial) : data(std::move(initial)) {
  const size_t components = data.color_space().Components();
  // A single component may have 1, 2 or 4 bits. Otherwise each component takes 8 bits, so RGB with
  // alpha needs 32. A depth of 0 or 3 fits neither case and throws.
  const bool is_packed = components == 1 && data.bits_per_pixel < 8 && std::has_single_bit(data.bits_per_pixel);
  if (!is_packed && data.bits_per_pixel != 8 * components) {
    throw std::invalid_argument("the bits per pixel do not suit the colour space");
  }
}

LigoContainer* ImageObject::RewoundStream() {
  if (!data.compressed) throw std::invalid_argument("the image did not come compressed");
  // A new stream over the same buffer starts at the beginning, wherever an earlier reader stopped.
  // The image holds the stream it returns, and drops its hold on the previous one with each call.
  stream_ = NewBufferStream(data.compressed);
  return stream_;
}

Handle AllocateImage(Handle space, VantleIntRect bounds, uint32_t bits_per_pixel) {
  ImageData image{.space = std::move(space), .bounds = bounds, .bits_per_pixel = bits_per_pixel};
  if (bits_per_pixel != 24 && bits_per_pixel != 32) throw std::invalid_argument("a new image has 24 or 32 bits");
  // Has to come before the division below, which needs a height above zero.
  if (image.width() <= 0 || image.height() <= 0) throw std::invalid_argument("the image has no pixels");
  // Divides rather than multiplies, so that the test itself cannot overflow. At a height of 4096
  // the widest image allowed is 2^25 / 4096 = 8192 pixels.
  if (image.width() > kMaxAllocatedPixels / image.height()) throw std::length_error("the image is too large");
  image.byte_width = static_cast<uint32_t>(image.RowBytes());
  // At most 2^25 pixels of 4 bytes make 2^27 bytes, which fits in 32 bits.
  image.pixels = NewBuffer(image.byte_width * image.height());
  std::ranges::fill(BytesOf(image.pixels), 0);
  return Make<ImageObject>(std::move(image));
}

Handle Image(ImageDescription description) {
  ImageData image{.space = std::move(description.space),
                  .bounds = description.bounds,
                  .bits_per_pixel = description.bits_per_pixel,
                  .pixels = NewBuffer(description.pixels),
                  .byte_width = description.byte_width,
                  .encoding = description.encoding,
                  .decode = description.decode,
                  .chroma_key = description.chroma_key,
                  .compression_params = std::move(description.compression_params)};
  // A depth of 0 stands for 8 bits per component, so plain CMYK gets 32. This is settled before
  // the row width, which depends on it.
  if (image.bits_per_pixel == 0) image.bits_per_pixel = static_cast<uint32_t>(8 * image.color_space().Components());
  if (image.byte_width == 0) {
    // Capped because GetByteWidth answers an int32_t. A row longer than the cap then exceeds
    // byte_width, and IsReadable refuses the image.
    image.byte_width = static_cast<uint32_t>(std::min<int64_t>(image.RowBytes(), std::numeric_limits<int32_t>::max()));
  }
  // Compressed data with no filter named is taken to be a JPEG.
  if (description.filters.empty() && !description.compressed.empty()) description.filters.emplace_back("DCTDecode");
  // Parameters that the description brings along win over its list of filters.
  if (!image.compression_params && !description.filters.empty()) {
    image.compression_params = CompressionParams(std::move(description.filters));
  }
  // The parameters and the compressed buffer are set together, so an image made here that answers
  // parameters can also give a stream.
  if (image.compression_params) image.compressed = NewBuffer(description.compressed);
  return Make<ImageObject>(std::move(image));
}

void ProvideImages() {
  Provide(QuorNewImageInterface{.NewAlloc = NewAlloc, .NewImage = NewImage, .NewImageProducer = NewImageProducer});
  Provide(QuorImageInterface{
      .GetColorSpace = [](LigoContainer* image) { return DataOf(image).space.get(); },
      .GetSharedBuffer = GetSharedBuffer,
      .GetBounds = [](LigoContainer* image) { return &DataOf(image).bounds; },
      .GetChromaKey = [](LigoContainer* image) -> const void* { return AddressOf(DataOf(image).chroma_key); },
      .GetMatteColor = [](LigoContainer* image) -> const void* { return AddressOf(DataOf(image).matte); },
      .GetBitsPerPixel = [](LigoContainer* image) { return static_cast<int32_t>(DataOf(image).bits_per_pixel); },
      .GetByteWidth = [](LigoContainer* image) { return static_cast<int32_t>(DataOf(image).byte_width); },
      .GetDecode = GetDecode,
      .GetOPI = [](LigoContainer* image) { return DataOf(image).opi.get(); },
      .GetEncoding = [](LigoContainer* image) { return DataOf(image).encoding; },
      .IsVirtual = [](LigoContainer* image) -> int32_t { return DataOf(image).producer != nullptr; },
      .IsSmoothSmelter = IsSmoothSmelter,
      .UsesLessThan256Colors = UsesLessThan256Colors,
      .GetVirtualImage = [](LigoContainer* image) { return DataOf(image).producer.get(); },
      .GetExistingCompressionParams = GetExistingCompressionParams,
      .GetExistingCompressionStream = GetExistingCompressionStream,
      .InstantiateImage = InstantiateImage,
  });
  Provide(QuorOPIInterface{});
  ProvideTiles();
}

}  // namespace host::quor
