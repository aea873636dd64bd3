/*
 * Writes a button as its id, a list of records closed by a zero byte, and a chain of actions. Each
 * offset stands ahead of the bytes it spans, so these are first run through a counting writer and
 * then written for real.
 */
#include "movie/swf/button_tags.h"

#include "binder/checked.h"
#include "movie/swf/primitives.h"

namespace vantle {
namespace {

/// An offset counts from its own first byte to the next action, and is 0 when none follows.
void WriteOffset(BitWriter& writer, uint64_t bytes_between, bool action_follows) {
  // The offset's own two bytes are included: 10 bytes in between give 12.
  writer.writeU16(action_follows ? Narrow<uint16_t>(sizeof(uint16_t) + bytes_between, "Invalid Offset") : 0);
}

void WriteRecords(BitWriter& writer, std::span<const TagButtonRecord> records) {
  for (const TagButtonRecord& record : records) record.Write(writer);
  // This zero stands where the next record's state byte would be.
  writer.writeU8(0);
}

}  // namespace

void TagButtonRecord::Write(BitWriter& writer) const {
  constexpr uint16_t kDepth = 1;
  writer.writeU8(static_cast<uint8_t>(state));
  writer.writeU16(character_id);
  writer.writeU16(kDepth);
  TagMatrix().Write(writer);
  SwfCXForm().Write(writer);
}

void TagButtonAction::Write(BitWriter& writer) const {
  writer.writeU16(static_cast<uint16_t>(condition));
  actions.Write(writer);
}

void DefineButtonTag::Write(BitWriter& writer) const {
  writer.writeU16(character_id);
  writer.writeU8(0);  // Not tracked as a menu.
  BitWriter counter;
  WriteRecords(counter, records);
  WriteOffset(writer, counter.byte_count(), !actions.empty());
  WriteRecords(writer, records);
  for (const TagButtonAction& action : actions) {
    // Compares addresses, not contents, so an equal action earlier in the list still gets its real
    // offset.
    WriteOffset(writer, Measure(action), &action != &actions.back());
    action.Write(writer);
  }
}

}  // namespace vantle
