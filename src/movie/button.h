#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "movie/character.h"
#include "movie/swf/button_tags.h"

namespace vantle {

class SwfButton : public SwfCharacter {
 public:
  bool HasTimeline() const final { return true; }
  void ListUses(std::vector<uint16_t>& ids) const final;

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

  const DefineButtonTag* definition_ = nullptr;  // One of the definition tags.
};

class SwfPushButton final : public SwfButton {
 public:
  explicit SwfPushButton(SwfShapeFactory& home) : SwfButton(home) {}

  /// The script of an event, made on first use; null for a value that is no event.
  SwfScript* GetScript(ButtonEvent event);
};

}  // namespace vantle
