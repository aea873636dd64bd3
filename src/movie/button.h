#pragma once

#include <cstdint>
#include <list>

#include "movie/character.h"
#include "movie/swf/button_tags.h"

namespace vantle {

class SwfButton : public SwfCharacter {
 public:
  bool HasTimeline() const final { return true; }

  /// Defines a rectangle, in host units, in the animation, and makes it the hit area.
  void SetHitArea(SwfAnimation& animation, const IntRect& rectangle);

  // The character of each state; 0 for none. Without an up state the definition does not end.
  uint16_t up_id = 0;
  uint16_t over_id = 0;
  uint16_t down_id = 0;
  uint16_t hit_area_id = 0;

 protected:
  using SwfCharacter::SwfCharacter;

  std::list<TagButtonAction> scripts_;

 private:
  bool FinishDefinition() final;
};

class SwfPushButton final : public SwfButton {
 public:
  explicit SwfPushButton(SwfShapeFactory& home) : SwfButton(home) {}

  /// The script of an event, made on first use; null for a value that is no event.
  SwfScript* GetScript(ButtonEvent event);
};

}  // namespace vantle
