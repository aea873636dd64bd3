/*
 * Makes host images, reads their attributes and walks virtual images tile by tile through the
 * host's procedure tables. An image is either virtual, with a producer behind it, or plain, with a
 * shared buffer, and WithDecode has to tell the two apart. InstantiateImage hands out the iterator
 * whose GetTile and GetTileImage then step through the tiles. The helpers differ in ownership:
 * Created and Adopt take over a reference, while Retain adds one, so a changed call must keep the
 * helper that suits it.
 */
#include "hostclients/quor_image.h"

namespace vantle {

CQuorVirtualImageTile CQuorVirtualImageIterator::GetTile() const {
  return CQuorVirtualImageTile(Borrowed([&](auto* tile) { return procs().GetTile(handle(), tile); }));
}

CQuorImage CQuorVirtualImageIterator::GetTileImage() const {
  return CQuorImage(Borrowed([&](auto* image) { return procs().GetTileImage(handle(), image); }));
}

CQuorImage CQuorImage::NewAlloc(const CQuorColorSpace& space, const IntRect& bounds, uint32_t bits_per_pixel) {
  if (!space) ThrowInvalidContainer();  // One that the host could not make: its pixels would mean nothing.
  return CQuorImage(CreatedBy<QuorNewImageInterface>([&](auto& factory, auto* result) {
    return factory.NewAlloc(result, space.handle(), &bounds, bits_per_pixel, 0, 0, nullptr, nullptr, nullptr, nullptr);
  }));
}

// Builds a second image from this one's attributes, with the new pair in place of its own decode.
// No sample is converted: a virtual image passes on its producer, a plain one its buffer and byte
// width.
CQuorImage CQuorImage::WithDecode(const DecodePair& decode) const {
  const CQuorColorSpace space = GetColorSpace();
  const IntRect bounds = GetBounds();
  const int32_t bits_per_pixel = GetBitsPerPixel();
  const CQuorOPI opi = GetOPI();
  const uint32_t encoding = procs().GetEncoding(handle());
  const void* matte_color = procs().GetMatteColor(handle());
  const void* chroma_key = procs().GetChromaKey(handle());
  return CQuorImage(CreatedBy<QuorNewImageInterface>([&](auto& factory, auto* result) {
    if (IsVirtual()) {
      // The temporary client lives to the end of the full expression, so its handle stays valid
      // during the host call.
      return factory.NewImageProducer(result, GetVirtualImage().handle(), space.handle(), &bounds, bits_per_pixel,
                                      encoding, decode.data(), chroma_key, opi.handle(), matte_color);
    }
    return factory.NewImage(result, space.handle(), &bounds, bits_per_pixel, GetSharedBuffer().handle(), GetByteWidth(),
                            encoding, decode.data(), chroma_key, opi.handle(), matte_color);
  }));
}

std::optional<DecodePair> CQuorImage::GetDecode() const {
  const float* decode = procs().GetDecode(handle());
  // Copies the first two floats, so the pair does not depend on the host's array afterwards.
  return decode ? std::optional(DecodePair{decode[0], decode[1]}) : std::nullopt;
}

CQuorOPI CQuorImage::GetOPI() const {
  CQuorOPI opi(ContainerRef::Retain(procs().GetOPI(handle())));
  // The interface is needed only where there is an OPI; an image without one must not fail for
  // lack of it.
  if (opi) Ensure<QuorOPIInterface>();
  return opi;
}

CQuorVirtualImageProducer CQuorImage::GetVirtualImage() const {
  return CQuorVirtualImageProducer(ContainerRef::Retain(procs().GetVirtualImage(handle())));
}

bool CQuorImage::IsSmoothSmelter() const {
  return Result<int32_t>([&](auto* smooth) { return procs().IsSmoothSmelter(handle(), smooth, nullptr); }) != 0;
}

CLigoSharedBuff CQuorImage::UsesLessThan256Colors() const {
  Require<LigoSharedBuffInterface>();
  int32_t few = 0;
  auto palette = Created<LigoSharedBuff>(
      [&](auto* result) { return procs().UsesLessThan256Colors(handle(), &few, result, nullptr); });
  // The palette is already held here, so one that comes with a zero `few` is released on return.
  return few ? CLigoSharedBuff(std::move(palette)) : CLigoSharedBuff();
}

CQuorImage CQuorImage::InstantiateImage(CQuorVirtualImageIterator& tiles) const {
  LigoContainer* iterator = nullptr;
  CQuorImage instance(Created([&](auto* result) {
    return procs().InstantiateImage(handle(), result, &iterator, kQuorInstantiateTiles, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
  }));
  // Assigned after the call has succeeded, so a throw leaves the caller's `tiles` as they were.
  tiles = CQuorVirtualImageIterator(ContainerRef::Adopt(iterator));
  return instance;
}

CNoxObject CQuorImage::GetExistingCompressionParams() const {
  return CNoxObject(Borrowed(
      [&](auto* result) { return procs().GetExistingCompressionParams(handle(), result, nullptr, nullptr, 0); }));
}

CLigoSimpleStream CQuorImage::GetExistingCompressionStream() const {
  return CLigoSimpleStream(Borrowed(
      [&](auto* result) { return procs().GetExistingCompressionStream(handle(), result, nullptr, nullptr, 0); }));
}

}  // namespace vantle
