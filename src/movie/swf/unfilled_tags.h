/*
 * Defines tags as records with public fields that start out zero or empty, each with a Write that
 * puts out its body alone. The header is left to the TagList that holds the tag. Several tags
 * inherit a character_id, but it reaches the file only where Write puts it there.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "movie/swf/media_tags.h"
#include "movie/swf/primitives.h"
#include "movie/swf/tag.h"

/// Tags that the factory can make, and that nothing in the movie model asks for.
namespace vantle {

struct FreeCharacterTag : SwfControlTag {
  using SwfControlTag::SwfControlTag;
  void Write(BitWriter& writer) const override { writer.writeU16(character_id); }

  uint16_t character_id = 0;
};

struct ProtectTag : SwfControlTag {
  using SwfControlTag::SwfControlTag;
  void Write(BitWriter& writer) const override;

  // When empty, the tag is written without a body.
  std::string password_hash;
};

struct FrameLabelTag : SwfControlTag {
  using SwfControlTag::SwfControlTag;
  void Write(BitWriter& writer) const override { writer.writeString(label); }

  std::string label;
};

/// A tag whose body is prepared elsewhere.
struct PreparedTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  // The bytes go out unchanged and character_id is not added, so a body that needs an id must
  // already begin with it.
  void Write(BitWriter& writer) const override { writer.writeBlock(body); }

  std::vector<uint8_t> body;
};

using JPEGTablesTag = PreparedTag;
using SoundStreamBlockTag = PreparedTag;
using TagFontAlignZone = PreparedTag;

// The inherited character_id is not written: the body starts with the playback format.
struct SoundStreamHeadTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  SoundFormat playback;  ///< Its format field is reserved.
  SoundFormat stream;
  uint16_t sample_count = 0;
};

struct DefineScalingGridTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  SwfRect splitter;
};

struct TagCSMTextSettings : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  // Written in two bits, so 0 to 3.
  uint8_t renderer = 0;
  // Written in three bits, so 0 to 7.
  uint8_t grid_fit = 0;
  float thickness = 0;
  float sharpness = 0;
};

struct DefineEditTextTag : SwfDefinitionTag {
  // These are bits of flags. A field with a font, a colour and a layout has 0x0001 | 0x0004 |
  // 0x2000, or 0x2005.
  static constexpr uint16_t kHasFont = 0x0001;
  static constexpr uint16_t kHasMaxLength = 0x0002;
  static constexpr uint16_t kHasTextColor = 0x0004;
  static constexpr uint16_t kHasText = 0x0080;
  static constexpr uint16_t kHasLayout = 0x2000;

  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  SwfRect bounds;
  // Written whole, including bits that have no constant here, and then used by Write to choose the
  // optional fields.
  uint16_t flags = 0;
  uint16_t font_id = 0;
  uint16_t font_height = 0;
  SwfColor text_color;
  uint16_t max_length = 0;
  // This and the four lengths below are written only under kHasLayout, as one group.
  uint8_t alignment = 0;
  uint16_t left_margin = 0;
  uint16_t right_margin = 0;
  uint16_t indent = 0;
  uint16_t leading = 0;
  std::string variable_name;
  std::string initial_text;
};

/// There are no classes for morph styles, so a morph has no styles and no edges.
struct DefineMorphShapeTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  SwfRect start_bounds;
  SwfRect end_bounds;
  // Written as given; Write does not work it out from the body.
  uint32_t end_edges_offset = 0;
};

}  // namespace vantle
