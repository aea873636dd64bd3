/*
 * Checks that a movie's characters can be defined before they are used, then writes their
 * definitions in such an order. The constructor indexes the characters by id and walks from those
 * built of others and from what the frames need, throwing on an undefined or self-containing use.
 * Write and WriteNeeded then rely on that result, and the marks on the entries keep a definition
 * from being written twice. Both walks share path_ and uses_, so one must end before another
 * starts.
 */
#include "movie/definition_order.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "binder/errors.h"
#include "movie/animation.h"
#include "movie/swf/swf_exception.h"

namespace vantle {
namespace {

/// A movie that uses a character that it cannot define before the use. Its message names the character.
class CharacterRefused : public VarnException {
 public:
  enum class Reason : uint8_t { Undefined, InsideItself };

  CharacterRefused(uint16_t id, Reason reason) noexcept : VarnException("a character cannot be defined in time") {
    constexpr std::string_view kStart = "character ";
    constexpr std::array<std::string_view, 2> kEnds = {" is used but its definition has not ended",
                                                       " is placed inside itself"};
    char* end = std::ranges::copy(kStart, message_.begin()).out;
    end = std::to_chars(end, message_.end(), id).ptr;
    std::ranges::copy(kEnds.at(static_cast<size_t>(reason)), end);
  }

  const char* what() const noexcept override { return message_.data(); }

 private:
  // The longest message takes 10 + 5 + 41 = 56 characters, so a zero is left to end it.
  std::array<char, 64> message_ = {};
};

}  // namespace

DefinitionOrder::DefinitionOrder(const SwfAnimation& animation) {
  constexpr size_t kIds = UINT16_MAX + 1;
  entries_.resize(std::min<size_t>(animation.next_character_id(), kIds));
  std::vector<Entry*> built_of_others;  // In dictionary order, so that the first fault is the one named.
  const auto add = [&](const CharacterList& characters, bool of_a_frame) {
    for (const auto& character : characters) {
      Entry& entry = entries_.at(character->id());
      entry.character = character.get();
      if (!character->is_defined()) {
        // An open character of the animation passes here and is refused only if something uses it.
        if (of_a_frame) throw SwfException(SwfException::Code::IncompleteCharacter);
      } else if (character->HasTimeline()) {  // Only what has a timeline is built of others.
        built_of_others.push_back(&entry);
      }
    }
  };
  add(animation.characters(), false);
  for (const auto& frame : animation.GetFrames()) add(frame->characters(), true);

  for (Entry* entry : built_of_others) RequireSound(*entry);
  for (const auto& frame : animation.GetFrames()) {
    frame->ForEachNeeded([&](uint16_t id, bool is_placed) {
      // A need that is no placement may name an id of no character, which is skipped; a placement
      // may not.
      if (is_placed || Find(id)) RequireSound(Used(id));
    });
  }
}

DefinitionOrder::Entry* DefinitionOrder::Find(uint16_t id) {
  return id < entries_.size() && entries_[id].character ? &entries_[id] : nullptr;
}

DefinitionOrder::Entry& DefinitionOrder::Used(uint16_t id) {
  Entry* used = Find(id);
  if (!used || !used->character->is_defined()) throw CharacterRefused(id, CharacterRefused::Reason::Undefined);
  return *used;
}

void DefinitionOrder::Push(Entry& entry) {
  const size_t first = uses_.size();
  entry.character->ListUses(uses_);
  path_.push_back({&entry, first, uses_.size(), first});
}

void DefinitionOrder::RequireSound(Entry& entry) {
  if (entry.marks & kSound) return;
  // Without recursion, since clips may nest as deep as the host likes.
  path_.clear();
  uses_.clear();
  entry.marks |= kOnTheWay;
  Push(entry);
  while (!path_.empty()) {
    Visit& top = path_.back();
    if (top.next == top.end) {
      top.entry->marks = (top.entry->marks & ~kOnTheWay) | kSound;
      uses_.resize(top.first);
      path_.pop_back();
      continue;
    }
    // The index moves on before Push, which may reallocate path_ and leave top dangling.
    Entry& used = Used(uses_[top.next++]);
    // If clip 3 places 4 and 4 places 3, the walk meets 3 again while it is still marked.
    if (used.marks & kOnTheWay) throw CharacterRefused(used.character->id(), CharacterRefused::Reason::InsideItself);
    if (used.marks & kSound) continue;
    used.marks |= kOnTheWay;
    Push(used);
  }
}

void DefinitionOrder::Write(const SwfCharacter& character, TagList& tags) {
  Entry& entry = entries_[character.id()];
  if (entry.marks & kWritten) return;
  entry.marks |= kWritten;
  character.GetDefinitionTags(tags);
}

void DefinitionOrder::WriteNeeded(uint16_t id, TagList& tags) {
  Entry* root = Find(id);
  if (!root || (root->marks & kComplete)) return;
  // What the constructor found sound: every use is of a defined character, and none leads back.
  path_.clear();
  uses_.clear();
  Push(*root);
  while (!path_.empty()) {
    Visit& top = path_.back();
    if (top.next == top.end) {
      // Written once its uses are exhausted: if clip 7 places 5, 5 goes first. A clip that Write
      // already put out is not repeated, but its uses are still visited.
      Write(*top.entry->character, tags);
      top.entry->marks |= kComplete;
      uses_.resize(top.first);
      path_.pop_back();
      continue;
    }
    Entry* used = Find(uses_[top.next++]);
    if (used && !(used->marks & kComplete)) Push(*used);
  }
}

}  // namespace vantle
