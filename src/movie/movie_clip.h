#pragma once

#include <cstdint>
#include <vector>

#include "movie/character.h"
#include "movie/frame.h"

namespace vantle {

/// A character with a timeline of its own. What is added to it after its definition has ended is not written.
class SwfMovieClip final : public SwfCharacter, public SwfFrameSequence {
 public:
  explicit SwfMovieClip(SwfShapeFactory& home) : SwfCharacter(home), SwfFrameSequence(owner(), false) {}

  bool HasTimeline() const override { return true; }

  void ListUses(std::vector<uint16_t>& ids) const override {
    if (!sprite_) return;
    sprite_->tags.ForEach([&](const SwfTag& tag) {
      if (tag.code() != TagCode::PlaceObject2 && tag.code() != TagCode::PlaceObject3) return;
      const auto& placement = static_cast<const PlaceObjectTag&>(tag);
      if (placement.character_id) ids.push_back(*placement.character_id);
    });
  }

  /// The timeline as the movie shows it, which frames added later do not change; null until the definition has ended.
  const DefineSpriteTag* sprite() const { return sprite_; }

 private:
  bool FinishDefinition() override {
    auto sprite = NewDefinitionTag<DefineSpriteTag>(TagCode::DefineSprite);
    sprite->frame_count = CountFrames();
    sprite->tags = CollectTags();
    sprite->tags.Add(CreateTag(TagCode::End));
    sprite_ = &AddDefinitionTag(std::move(sprite));
    MoveToEndOfDictionary();
    return true;
  }

  const DefineSpriteTag* sprite_ = nullptr;  // One of the definition tags.
};

}  // namespace vantle
