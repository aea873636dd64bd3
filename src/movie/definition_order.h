#pragma once

#include <cstdint>
#include <vector>

#include "movie/swf/tag.h"

namespace vantle {

class SwfAnimation;
class SwfCharacter;

/// Where a movie's definitions go. A player builds a placed character at once, with all that its clip's frames place
/// and its button's states show, so each of those must be defined before the placement: the file keeps every
/// definition where its owner puts it (the animation's before the first frame, a frame's with that frame) unless a
/// placement needs it sooner. A clip may name a character that a later frame defines, as long as nothing places the
/// clip before then.
class DefinitionOrder {
 public:
  /// Throws unless every character that the main timeline or a defined character uses is defined itself, and none is
  /// placed inside itself: such a movie would show nothing, or never stop building, where the host placed something.
  /// The same holds for the package, which has no order to keep.
  explicit DefinitionOrder(const SwfAnimation& animation);

  /// Appends the character's definition tags, unless they are written already.
  void Write(const SwfCharacter& character, TagList& tags);

  /// Appends the definitions that are not written yet of the character with the id and of all that its instances are
  /// built of, each after those that it uses. An id of no character (binary data, the main timeline) adds nothing.
  void WriteNeeded(uint16_t id, TagList& tags);

 private:
  enum Mark : uint8_t {
    kSound = 1,     // It and all that it is built of are defined, and it is not built of itself.
    kOnTheWay = 2,  // Of the walk that is checking it.
    kWritten = 4,
    kComplete = 8,  // Written, with all that it is built of.
  };

  struct Entry {
    const SwfCharacter* character = nullptr;
    uint8_t marks = 0;
  };

  /// A character on the way of a walk through what characters are built of: its uses are those of the walk's list
  /// from `first` to `end`, and the next to visit is at `next`.
  struct Visit {
    Entry* entry;
    size_t first;
    size_t end;
    size_t next;
  };

  /// Null for an id of no character in the movie.
  Entry* Find(uint16_t id);
  /// The entry of the defined character with the id, which a timeline or a definition uses; throws for none.
  Entry& Used(uint16_t id);
  void RequireSound(Entry& entry);
  void Push(Entry& entry);

  std::vector<Entry> entries_;  // By id.
  // Of the walk under way, kept for the next.
  std::vector<Visit> path_;
  std::vector<uint16_t> uses_;
};

}  // namespace vantle
