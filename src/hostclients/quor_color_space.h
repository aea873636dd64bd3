#pragma once

#include <cstdint>
#include <span>

#include "binder/errors.h"

namespace vantle {

class CQuorColorSpace : public StaticClient<QuorColorSpaceInterface> {
 public:
  using StaticClient::StaticClient;

  static CQuorColorSpace NewBase(uint32_t kind, bool with_alpha) {
    const uint32_t flags = with_alpha ? kQuorColorSpaceWithAlpha : kQuorColorSpaceOpaque;
    return CQuorColorSpace(CreatedBy<QuorNewColorSpaceInterface>(
        [&](auto& factory, auto* result) { return factory.NewBaseColorSpace(result, kind, flags); }));
  }

  static CQuorColorSpace NewRGB() { return NewBase(kQuorBaseRGB, false); }
  static CQuorColorSpace NewRGBWithAlpha() { return NewBase(kQuorBaseRGB, true); }

  int32_t GetFamily() const { return procs().GetFamily(handle()); }
  bool HasAlpha() const { return procs().HasAlpha(handle()) != 0; }
  const uint8_t* GetIndexedTable() const { return procs().GetIndexedTable(handle()); }
  int32_t GetIndexedNumComps() const { return procs().GetIndexedNumComps(handle()); }
};

}  // namespace vantle
