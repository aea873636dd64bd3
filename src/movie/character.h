#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "movie/display_object.h"
#include "movie/swf/tag.h"

namespace vantle {

class SwfAnimation;
class SwfCharacter;
class SwfShapeFactory;

/// In dictionary order.
using CharacterList = std::list<std::unique_ptr<SwfCharacter>>;

/// An entry of the movie's dictionary. It collects its content between BeginDefinition and EndDefinition, once, and is
/// exported only after that.
class SwfCharacter {
 public:
  SwfCharacter(const SwfCharacter&) = delete;
  SwfCharacter& operator=(const SwfCharacter&) = delete;
  virtual ~SwfCharacter() = default;

  uint16_t id() const { return id_; }
  SwfAnimation& owner() const;
  bool is_defining() const { return state_ == State::Defining; }
  bool is_defined() const { return state_ == State::Defined; }

  /// Whether no character has been made since.
  bool IsNewestCharacter() const;

  /// Each does nothing out of turn. A definition that fails to end is still open.
  void BeginDefinition();
  void EndDefinition();

  /// Owned by the character.
  virtual SwfObject& NewObject();

  /// Whether a new instance at a depth in use is told apart by its ratio, rather than replacing what is there.
  virtual bool HasTimeline() const { return false; }

  /// The characters that a player builds with each instance of this one, by id: what a clip's frames place, or a
  /// button's states show. What a definition that has not ended would use is not known yet.
  virtual void ListUses(std::vector<uint16_t>& /*ids*/) const {}

  void GetDefinitionTags(TagList& tags) const;

  /// Takes the character out of the movie and destroys it: at once or, if it is exposed, with the animation.
  virtual void Discard() noexcept;

  /// Notes that the host may have a handle of the character, or of a part of it.
  void MarkExposed() { is_exposed_ = true; }

 protected:
  /// Takes the animation's next id.
  explicit SwfCharacter(SwfShapeFactory& home);

  SwfShapeFactory& home() const { return home_; }

  /// Builds the definition tags. Answers false to leave the definition open.
  virtual bool FinishDefinition() = 0;

  /// A tag that carries this character's id.
  template <class Tag>
  std::unique_ptr<Tag> NewDefinitionTag(TagCode code) const {
    auto tag = CreateTagAs<Tag>(code);
    tag->character_id = id_;
    return tag;
  }

  template <class Tag>
  Tag& AddDefinitionTag(std::unique_ptr<Tag> tag) {
    return static_cast<Tag&>(*definition_tags_.emplace_back(std::move(tag)));
  }

  void SetDefinitionTags(std::vector<std::unique_ptr<SwfTag>> tags) noexcept { definition_tags_ = std::move(tags); }

  /// Puts the tag in the place of one of the definition tags, which is destroyed.
  template <class Tag>
  Tag& ReplaceDefinitionTag(const SwfTag& replaced, std::unique_ptr<Tag> tag) noexcept {
    auto& place = *std::ranges::find(definition_tags_, &replaced, &std::unique_ptr<SwfTag>::get);
    place = std::move(tag);
    return static_cast<Tag&>(*place);
  }

  /// For a character that uses others, which may have been made after it.
  void MoveToEndOfDictionary() noexcept;

 private:
  friend class SwfShapeFactory;
  enum class State : uint8_t { Idle, Defining, Defined };

  SwfShapeFactory& home_;
  CharacterList::iterator position_;
  std::vector<std::unique_ptr<SwfTag>> definition_tags_;
  std::vector<std::unique_ptr<SwfObject>> instances_;
  uint16_t id_;
  State state_ = State::Idle;
  bool is_exposed_ = false;
};

/// Unless it is committed, gives back the ids that were taken while it lived, so that a failed call does not change the
/// numbering. Whatever had them must be gone by then.
class [[nodiscard]] IdTransaction {
 public:
  explicit IdTransaction(SwfAnimation& animation);
  IdTransaction(const IdTransaction&) = delete;
  IdTransaction& operator=(const IdTransaction&) = delete;
  ~IdTransaction();

  void Commit() noexcept { animation_ = nullptr; }

 private:
  SwfAnimation* animation_;
  uint32_t first_id_;
};

/// Holds a new character's definition open. Unless it is finished the character is discarded, since a half-defined one
/// would fail every export.
template <class Character>
class [[nodiscard]] Draft {
 public:
  explicit Draft(Character& character) : character_(&character) { character.BeginDefinition(); }
  Draft(Draft&& other) noexcept : character_(std::exchange(other.character_, nullptr)) {}
  ~Draft() {
    if (character_) character_->Discard();
  }

  Character* operator->() const { return character_; }
  Character& operator*() const { return *character_; }

  Character& Finish() {
    character_->EndDefinition();
    return Keep();
  }

  /// Leaves the character in the movie as it is.
  Character& Keep() noexcept { return *std::exchange(character_, nullptr); }

 private:
  Character* character_;
};

}  // namespace vantle
