#pragma once

#include <cstdint>
#include <list>
#include <span>

#include "movie/character.h"
#include "movie/swf/media_tags.h"

namespace vantle {

/// Names the sound that a frame starts or stops.
struct SwfSoundObject {
  uint32_t sound_id;
};

class SwfEventSound final : public SwfCharacter {
 public:
  explicit SwfEventSound(SwfShapeFactory& home)
      : SwfCharacter(home), tag_(AddDefinitionTag(NewDefinitionTag<DefineSoundTag>(TagCode::DefineSound))) {}

  /// Owned by the sound.
  SwfSoundObject& NewSoundObject() { return sound_objects_.emplace_back(SwfSoundObject{id()}); }

  /// Takes effect in any state.
  void SetSoundData(std::span<const uint8_t> data) { tag_.data = std::vector(data.begin(), data.end()); }

  // These are taken when the definition ends.
  SoundFormat format;
  uint32_t sample_count = 0;

 private:
  bool FinishDefinition() override {
    tag_.format = format;
    tag_.sample_count = sample_count;
    return true;
  }

  DefineSoundTag& tag_;
  std::list<SwfSoundObject> sound_objects_;
};

/// A place for video. The module produces none of its frames.
class SwfVideoStream final : public SwfCharacter {
 public:
  explicit SwfVideoStream(SwfShapeFactory& home) : SwfCharacter(home) {}

  void SetDimensions(uint16_t width, uint16_t height) {
    width_ = width;
    height_ = height;
  }

 private:
  bool FinishDefinition() override {
    auto& tag = AddDefinitionTag(NewDefinitionTag<DefineVideoStreamTag>(TagCode::DefineVideoStream));
    tag.width = width_;
    tag.height = height_;
    return true;
  }

  uint16_t width_ = 0;
  uint16_t height_ = 0;
};

}  // namespace vantle
