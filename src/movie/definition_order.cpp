#include "movie/definition_order.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "binder/errors.h"
#include "movie/animation.h"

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
  std::array<char, 64> message_ = {};
};

/// A character on the way of a walk through what characters are built of, with the next of its own to visit.
struct Visit {
  explicit Visit(const SwfCharacter& visited) : character(&visited) { visited.ListUses(uses); }

  const SwfCharacter* character;
  std::vector<uint16_t> uses;
  size_t next = 0;
};

}  // namespace

DefinitionOrder::DefinitionOrder(const SwfAnimation& animation) {
  for (const auto& frame : animation.GetFrames()) frame->RequireDefinedCharacters();
  const auto add = [&](const CharacterList& characters) {
    for (const auto& character : characters) characters_.insert_or_assign(character->id(), character.get());
  };
  add(animation.characters());
  for (const auto& frame : animation.GetFrames()) add(frame->characters());

  // In dictionary order, so that the first fault is the one named.
  const auto check = [&](const CharacterList& characters) {
    for (const auto& character : characters) {
      if (character->is_defined()) RequireSound(*character);
    }
  };
  check(animation.characters());
  for (const auto& frame : animation.GetFrames()) {
    check(frame->characters());
    frame->ForEachNeeded([&](uint16_t id, bool is_placed) {
      if (is_placed || Find(id)) RequireSound(Used(id));
    });
  }
}

const SwfCharacter* DefinitionOrder::Find(uint16_t id) const {
  const auto found = characters_.find(id);
  return found == characters_.end() ? nullptr : found->second;
}

const SwfCharacter& DefinitionOrder::Used(uint16_t id) const {
  const SwfCharacter* used = Find(id);
  if (!used || !used->is_defined()) throw CharacterRefused(id, CharacterRefused::Reason::Undefined);
  return *used;
}

void DefinitionOrder::RequireSound(const SwfCharacter& character) {
  if (checked_.contains(&character)) return;
  // Without recursion, since clips may nest as deep as the host likes.
  std::vector<Visit> path;
  std::unordered_set<const SwfCharacter*> on_path = {&character};
  path.emplace_back(character);
  while (!path.empty()) {
    Visit& top = path.back();
    if (top.next == top.uses.size()) {
      checked_.insert(top.character);
      on_path.erase(top.character);
      path.pop_back();
      continue;
    }
    const SwfCharacter& used = Used(top.uses[top.next++]);
    if (on_path.contains(&used)) throw CharacterRefused(used.id(), CharacterRefused::Reason::InsideItself);
    if (checked_.contains(&used)) continue;
    on_path.insert(&used);
    path.emplace_back(used);
  }
}

void DefinitionOrder::Write(const SwfCharacter& character, TagList& tags) {
  if (written_.insert(&character).second) character.GetDefinitionTags(tags);
}

void DefinitionOrder::WriteNeeded(uint16_t id, TagList& tags) {
  const SwfCharacter* root = Find(id);
  if (!root || complete_.contains(root)) return;
  // What the constructor found sound: every use is of a defined character, and none leads back.
  std::vector<Visit> path;
  path.emplace_back(*root);
  while (!path.empty()) {
    Visit& top = path.back();
    if (top.next == top.uses.size()) {
      Write(*top.character, tags);
      complete_.insert(top.character);
      path.pop_back();
      continue;
    }
    const SwfCharacter* used = Find(top.uses[top.next++]);
    if (used && !complete_.contains(used)) path.emplace_back(*used);
  }
}

}  // namespace vantle
