#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "movie/swf/primitives.h"
#include "movie/swf/tag.h"

namespace vantle {

enum class SwfBlendMode : uint8_t {
  None = 0,
  Layer = 2,
  Multiply = 3,
  Screen = 4,
  Lighten = 5,
  Darken = 6,
  Difference = 7,
  Alpha = 11,
  Erase = 12,
  Overlay = 13,
  HardLight = 14,
};

struct PlaceObjectTag : SwfControlTag {
  using SwfControlTag::SwfControlTag;
  void Write(BitWriter& writer) const override;
  void WriteDOMSymbolInstance(XMLStream& xml, std::string_view symbol_type) const;

  bool move = false;
  uint16_t depth = 0;
  std::optional<uint16_t> character_id;
  std::optional<TagMatrix> matrix;
  std::optional<SwfCXForm> color_transform;
  uint16_t ratio = 0;  ///< 0 is left out.
  std::string name;    ///< So is an empty one.
  std::optional<uint16_t> clip_depth;

  // Only PlaceObject3 has these.
  SwfBlendMode blend_mode = SwfBlendMode::None;
  bool neutral_filter = false;  ///< A filter that changes nothing, but makes the player render the object apart.
};

struct RemoveObjectTag : SwfControlTag {
  using SwfControlTag::SwfControlTag;
  void Write(BitWriter& writer) const override;

  uint16_t character_id = 0;  ///< RemoveObject2 has none.
  uint16_t depth = 0;
};

struct DefineSpriteTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  uint16_t frame_count = 0;
  TagList tags;
};

}  // namespace vantle
