#include "movie/swf/timeline_tags.h"

namespace vantle {
namespace {

void WriteNeutralFilterList(BitWriter& writer) {
  constexpr uint8_t kColorMatrixFilter = 6;
  writer.writeU8(1);
  writer.writeU8(kColorMatrixFilter);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 5; ++column) writer.writeFloat(row == column ? 1 : 0);
  }
}

}  // namespace

void PlaceObjectTag::Write(BitWriter& writer) const {
  const bool is_third = code() == TagCode::PlaceObject3;
  const bool has_blend_mode = blend_mode != SwfBlendMode::None;
  // A move keeps the matrix of the object at the depth unless it sets one, and that may be another object's, or a
  // translation that has since come back to nothing: so it always sets it, the identity included.
  const bool has_matrix = matrix || move;
  for (const bool flag : {false, clip_depth.has_value(), !name.empty(), ratio != 0, color_transform.has_value(),
                          has_matrix, character_id.has_value(), move}) {
    writer.writeFlag(flag);
  }
  if (is_third) writer.writeU8((has_blend_mode ? 0x02 : 0) | (neutral_filter ? 0x01 : 0));
  writer.writeU16(depth);
  if (character_id) writer.writeU16(*character_id);
  if (has_matrix) matrix.value_or(TagMatrix()).Write(writer);
  if (color_transform) color_transform->Write(writer);
  if (ratio != 0) writer.writeU16(ratio);
  if (!name.empty()) writer.writeString(name);
  if (clip_depth) writer.writeU16(*clip_depth);
  if (is_third && neutral_filter) WriteNeutralFilterList(writer);
  if (is_third && has_blend_mode) writer.writeU8(static_cast<uint8_t>(blend_mode));
}

void RemoveObjectTag::Write(BitWriter& writer) const {
  if (code() == TagCode::RemoveObject) writer.writeU16(character_id);
  writer.writeU16(depth);
}

void DefineSpriteTag::Write(BitWriter& writer) const {
  writer.writeU16(character_id);
  writer.writeU16(frame_count);
  tags.MeasureTags();
  tags.WriteMeasured(writer);
}

}  // namespace vantle
