#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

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
  const SwfCharacter* Find(uint16_t id) const;
  /// The defined character with the id, which a timeline or a definition uses; throws for none.
  const SwfCharacter& Used(uint16_t id) const;
  void RequireSound(const SwfCharacter& character);

  std::unordered_map<uint16_t, const SwfCharacter*> characters_;  // Every one of the movie, by id.
  std::unordered_set<const SwfCharacter*> written_;
  std::unordered_set<const SwfCharacter*> complete_;  // Written, with all that they are built of.
  std::unordered_set<const SwfCharacter*> checked_;   // Sound, with all that they are built of.
};

}  // namespace vantle
