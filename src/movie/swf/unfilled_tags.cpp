/*
 * Writes the bodies of tags whose fields go out in a fixed order, mostly as they stand. Counts,
 * offsets and flags are not derived from the other fields, so whoever fills in a tag must keep
 * them consistent.
 */
#include "movie/swf/unfilled_tags.h"

namespace vantle {

void ProtectTag::Write(BitWriter& writer) const {
  // Without a hash the tag has no body at all, not even the leading zero.
  if (password_hash.empty()) return;
  writer.writeU16(0);
  writer.writeString(password_hash);
}

void SoundStreamHeadTag::Write(BitWriter& writer) const {
  playback.Write(writer);
  stream.Write(writer);
  writer.writeU16(sample_count);
}

void DefineScalingGridTag::Write(BitWriter& writer) const {
  writer.writeU16(character_id);
  splitter.Write(writer);
}

void TagCSMTextSettings::Write(BitWriter& writer) const {
  writer.writeU16(character_id);
  // Two bits and three bits share a byte, and Align fills up the other three before the floats.
  writer.writeBits(renderer, 2);
  writer.writeBits(grid_fit, 3);
  writer.Align();
  writer.writeFloat(thickness);
  writer.writeFloat(sharpness);
  writer.writeU8(0);
}

void DefineEditTextTag::Write(BitWriter& writer) const {
  writer.writeU16(character_id);
  bounds.Write(writer);
  writer.writeU16(flags);
  // From here on the flags alone decide which fields appear: a font_id set without kHasFont is not
  // written.
  if (flags & kHasFont) {
    writer.writeU16(font_id);
    writer.writeU16(font_height);
  }
  // This colour has alpha whatever the kind of tag.
  if (flags & kHasTextColor) text_color.Write(writer, true);
  if (flags & kHasMaxLength) writer.writeU16(max_length);
  if (flags & kHasLayout) {
    writer.writeU8(alignment);
    for (const uint16_t length : {left_margin, right_margin, indent, leading}) writer.writeU16(length);
  }
  writer.writeString(variable_name);
  if (flags & kHasText && !initial_text.empty()) writer.writeString(initial_text);
}

void DefineMorphShapeTag::Write(BitWriter& writer) const {
  writer.writeU16(character_id);
  start_bounds.Write(writer);
  end_bounds.Write(writer);
  writer.writeU32(end_edges_offset);
  writer.writeU8(0);  // The count of fill styles,
  writer.writeU8(0);  // that of line styles,
  writer.writeU8(0);  // the index widths of the start edges
  writer.writeU8(0);  // and those of the end edges.
}

}  // namespace vantle
