/*
 * Gives characters their ids, moves them one way from idle through defining to defined, and takes
 * them out of the dictionary's list or reorders it. An uncommitted IdTransaction rewinds the id
 * sequence.
 */
#include "movie/character.h"

#include "movie/animation.h"

namespace vantle {

SwfCharacter::SwfCharacter(SwfShapeFactory& home) : home_(home), id_(owner().TakeCharacterId()) {}

SwfAnimation& SwfCharacter::owner() const { return home_.animation(); }

bool SwfCharacter::IsNewestCharacter() const { return owner().next_character_id() == id_ + 1U; }

void SwfCharacter::BeginDefinition() {
  if (state_ == State::Idle) state_ = State::Defining;
}

void SwfCharacter::EndDefinition() {
  if (is_defining() && FinishDefinition()) state_ = State::Defined;
}

SwfObject& SwfCharacter::NewObject() { return *instances_.emplace_back(std::make_unique<SwfObject>(*this)); }

void SwfCharacter::GetDefinitionTags(TagList& tags) const {
  for (const auto& tag : definition_tags_) tags.Add(*tag);
}

void SwfCharacter::Discard() noexcept {
  if (is_exposed_) {
    // The object survives in the retired list, whereas the erase below destroys it, so nothing may
    // touch its members afterwards.
    home_.retired_.splice(home_.retired_.end(), home_.characters_, position_);
  } else {
    home_.characters_.erase(position_);
  }
}

void SwfCharacter::MoveToEndOfDictionary() noexcept {
  // Splicing moves the node itself, so position_ stays valid.
  home_.characters_.splice(home_.characters_.end(), home_.characters_, position_);
}

IdTransaction::IdTransaction(SwfAnimation& animation)
    : animation_(&animation), first_id_(animation.next_character_id()) {}

IdTransaction::~IdTransaction() {
  if (animation_) animation_->ReturnCharacterIdsFrom(first_id_);
}

}  // namespace vantle
