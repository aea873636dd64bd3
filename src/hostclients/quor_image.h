#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "binder/checked.h"
#include "binder/instance_table.h"
#include "binder/shared_buffer.h"
#include "binder/stream.h"
#include "hostclients/matrix.h"
#include "hostclients/nox.h"
#include "hostclients/quor_color_space.h"

namespace vantle {

using CQuorOPI = StaticClient<QuorOPIInterface>;
using CQuorVirtualImageProducer = InstanceClient<QuorVirtualImage, LazyOrder::ImageProducerCache>;
using CQuorVirtualImageTile = InstanceClient<QuorVirtualImage, LazyOrder::ImageTileCache>;

/// What the lowest and the highest sample stand for.
using DecodePair = std::array<float, 2>;

class CQuorImage;

class CQuorVirtualImageIterator : public InstanceClient<QuorVirtualImageIterator, LazyOrder::ImageIteratorCache> {
 public:
  using InstanceClient::InstanceClient;

  /// Both answer the next tile, and an empty client after the last.
  CQuorVirtualImageTile GetTile() const;
  CQuorImage GetTileImage() const;
};

class CQuorImage : public StaticClient<QuorImageInterface> {
 public:
  using StaticClient::StaticClient;

  /// An image that owns its pixels.
  static CQuorImage NewAlloc(const CQuorColorSpace& space, const IntRect& bounds, uint32_t bits_per_pixel);

  /// An image of the same pixels that reads them through another decode pair.
  CQuorImage WithDecode(const DecodePair& decode) const;

  CQuorColorSpace GetColorSpace() const {
    return CQuorColorSpace(ContainerRef::Retain(procs().GetColorSpace(handle())));
  }
  CLigoSharedBuff GetSharedBuffer() const { return CLigoSharedBuff::Retain(procs().GetSharedBuffer(handle())); }
  IntRect GetBounds() const { return Required(procs().GetBounds(handle())); }
  int32_t GetBitsPerPixel() const { return procs().GetBitsPerPixel(handle()); }
  int32_t GetByteWidth() const { return procs().GetByteWidth(handle()); }
  bool HasChromaKey() const { return procs().GetChromaKey(handle()) != nullptr; }
  bool HasAlphaLast() const { return procs().GetEncoding(handle()) & kQuorEncodingAlphaLast; }
  bool IsVirtual() const { return procs().IsVirtual(handle()) != 0; }
  std::optional<DecodePair> GetDecode() const;
  CQuorOPI GetOPI() const;
  CQuorVirtualImageProducer GetVirtualImage() const;
  bool IsSmoothSmelter() const;

  /// The image's colours if they are few, else an empty buffer.
  CLigoSharedBuff UsesLessThan256Colors() const;

  /// Answers a plain image, or sets `tiles`.
  CQuorImage InstantiateImage(CQuorVirtualImageIterator& tiles) const;

  /// Empty for an image that did not come compressed.
  CNoxObject GetExistingCompressionParams() const;
  CLigoSimpleStream GetExistingCompressionStream() const;
};

}  // namespace vantle
