/*
 * Writes tags in two passes, because each header holds the length of the body that follows it.
 * MeasureTags stores the lengths in the entries, and WriteMeasured relies on them without
 * checking.
 */
#include "movie/swf/tag.h"

#include "binder/checked.h"

namespace vantle {
namespace {

/// In the six length bits of a header, this says that a 32-bit length follows.
constexpr uint32_t kLongLength = 0x3F;

void WriteHeader(BitWriter& writer, TagCode code, uint32_t length) {
  // A length of 63 already needs the long form, since 0x3F in the short field is the marker. Code
  // 9 with a body of 3 bytes gives 9 << 6 | 3, or 0x243.
  const bool is_long = length >= kLongLength || code == TagCode::DefineBitsLossLess;
  writer.writeU16(static_cast<uint16_t>(static_cast<uint32_t>(code) << 6 | (is_long ? kLongLength : length)));
  if (is_long) writer.writeU32(length);
}

}  // namespace

// Growth of owned_ moves its pointers but not the tags on the heap, so the entries stay valid.
void TagList::Add(std::unique_ptr<SwfTag> tag) { Add(*owned_.emplace_back(std::move(tag))); }

void TagList::LendTo(TagList& other, bool (*test)(const SwfTag&)) const {
  for (const Entry& entry : entries_) {
    if (test(*entry.tag)) other.Add(*entry.tag);
  }
}

uint64_t TagList::MeasureTags() const {
  BitWriter headers;
  uint64_t bodies = 0;
  for (const Entry& entry : entries_) {
    entry.length = Narrow<uint32_t>(Measure(*entry.tag), "Invalid size");
    WriteHeader(headers, entry.tag->code(), entry.length);
    bodies += entry.length;
  }
  return headers.byte_count() + bodies;
}

void TagList::WriteMeasured(BitWriter& writer) const {
  for (const Entry& entry : entries_) {
    WriteHeader(writer, entry.tag->code(), entry.length);
    entry.tag->Write(writer);
  }
}

}  // namespace vantle
