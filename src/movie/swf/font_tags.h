#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "movie/swf/primitives.h"
#include "movie/swf/tag.h"

namespace vantle {

struct FontFlags {
  bool italic = false;
  bool bold = false;
  bool small_text = false;
  bool ansi = false;
  bool shift_jis = false;
  bool wide_codes = false;
  bool has_layout = false;
};

/// What DefineFont2 and DefineFont3 say of a font besides its outlines, and DefineFont leaves to DefineFontInfo.
struct FontDescription {
  std::string name;
  FontFlags flags;
  std::vector<uint16_t> character_codes;  ///< One for each glyph.
};

struct FontLayout {
  uint16_t ascent = 0;
  uint16_t descent = 0;
  uint16_t leading = 0;
  std::vector<uint16_t> advances;
  std::vector<SwfRect> bounds;
};

struct DefineFontTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  std::vector<std::span<const uint8_t>> glyph_shapes;  ///< Borrowed from the glyphs.
  FontDescription description;
  FontLayout layout;
};

struct DefineFontInfoTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  FontDescription description;
};

struct DefineFontNameTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;

  void Write(BitWriter& writer) const override {
    writer.writeU16(character_id);
    writer.writeString("");  // The display name
    writer.writeString("");  // and the copyright are not known.
  }
};

}  // namespace vantle
