/*
 * Writes the movie's header, its attribute flags and tables that pair character ids with names. A
 * SymbolTable checks its size as it grows, so that Write can rely on it.
 */
#include "movie/swf/movie_tags.h"

#include <algorithm>

#include "binder/checked.h"
#include "movie/swf/numbers.h"

namespace vantle {

void MovieHeader::Write(BitWriter& writer) const {
  for (const char letter : {'F', 'W', 'S'}) writer.writeU8(letter);
  writer.writeU8(version);
  writer.writeU32(file_length);
  frame_size.Write(writer);
  writer.writeU16(ToFixed8(frame_rate));
  writer.writeU16(frame_count);
}

void FileAttributesTag::Write(BitWriter& writer) const {
  // The flags combine: both together give 0x09.
  writer.writeU32((network_access ? 0x01 : 0) | (actionscript3 ? 0x08 : 0));
}

void SymbolTable::Add(uint16_t character_id, std::string name) {
  // Called only for its check, before the entry is added, so the count always fits the 16 bits
  // that Write casts it to.
  Narrow<uint16_t>(entries_.size() + 1, "Invalid size");
  entries_.push_back({character_id, std::move(name)});
}

SymbolTable SymbolTable::SortedById() const {
  SymbolTable sorted = *this;
  // Stable, so names of the same id keep the order in which they were added.
  std::ranges::stable_sort(sorted.entries_, {}, &Entry::character_id);
  return sorted;
}

void SymbolTable::Write(BitWriter& writer) const {
  writer.writeU16(static_cast<uint16_t>(entries_.size()));
  for (const Entry& entry : entries_) {
    writer.writeU16(entry.character_id);
    writer.writeString(entry.name);
  }
}

}  // namespace vantle
