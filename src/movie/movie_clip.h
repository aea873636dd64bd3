#pragma once

#include "movie/character.h"
#include "movie/frame.h"

namespace vantle {

/// A character with a timeline of its own. What is added to it after its definition has ended is not written.
class SwfMovieClip final : public SwfCharacter, public SwfFrameSequence {
 public:
  explicit SwfMovieClip(SwfShapeFactory& home) : SwfCharacter(home), SwfFrameSequence(owner(), false) {}

  bool HasTimeline() const override { return true; }

 private:
  bool FinishDefinition() override {
    auto sprite = NewDefinitionTag<DefineSpriteTag>(TagCode::DefineSprite);
    sprite->frame_count = CountFrames();
    sprite->tags = CollectTags();
    sprite->tags.Add(CreateTag(TagCode::End));
    AddDefinitionTag(std::move(sprite));
    MoveToEndOfDictionary();
    return true;
  }
};

}  // namespace vantle
