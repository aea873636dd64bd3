/*
 * Builds a button's definition from the characters of its four states and its event scripts. The
 * ids and scripts are gathered while the definition is open; FinishDefinition fills in absent
 * states and copies everything into one tag, from which ListUses then reports the characters.
 * SetHitArea must therefore come before the definition ends.
 */
#include "movie/button.h"

#include <algorithm>
#include <bit>

#include "movie/animation.h"
#include "movie/shape.h"
#include "movie/swf/numbers.h"

namespace vantle {

void SwfButton::SetHitArea(SwfAnimation& animation, const IntRect& rectangle) {
  const auto twips = [](int32_t units) { return RequirePosition(Truncate(static_cast<float>(units) * kTwipsPerUnit)); };
  const TwipPoint first = {twips(rectangle.x0), twips(rectangle.y0)};
  const TwipPoint second = {twips(rectangle.x1), twips(rectangle.y1)};

  // Declared before the draft and so destroyed after it: if a step throws, the shape is gone
  // before its id is given back.
  IdTransaction ids(animation);
  Draft shape(animation.NewShape());
  SwfOutline& outline = shape->outline();
  outline.SetFillStyle(SwfSolidFill{{0, 0, 0, 1}});
  outline.MoveTo(first);
  for (const TwipPoint corner : {TwipPoint{second.x, first.y}, second, {first.x, second.y}, first})
    outline.LineTo(corner);
  hit_area_id = shape.Finish().id();
  ids.Commit();
}

bool SwfButton::FinishDefinition() {
  if (up_id == 0) return false;
  // Each absent state borrows from the one before: with up 5 and down 9 alone, over is 5 and the
  // hit area 9.
  const uint16_t over = over_id != 0 ? over_id : up_id;
  const uint16_t down = down_id != 0 ? down_id : over;
  const uint16_t hit_area = hit_area_id != 0 ? hit_area_id : down;

  auto tag = NewDefinitionTag<DefineButtonTag>(TagCode::DefineButton2);
  tag->records = {
      {ButtonState::Up, up_id}, {ButtonState::Over, over}, {ButtonState::Down, down}, {ButtonState::HitTest, hit_area}};
  tag->actions.assign(scripts_.begin(), scripts_.end());
  definition_ = &AddDefinitionTag(std::move(tag));
  MoveToEndOfDictionary();
  return true;
}

void SwfButton::ListUses(std::vector<uint16_t>& ids) const {
  if (!definition_) return;
  for (const TagButtonRecord& record : definition_->records) ids.push_back(record.character_id);
}

SwfScript* SwfPushButton::GetScript(ButtonEvent event) {
  if (!std::has_single_bit(static_cast<uint16_t>(event)) || event > ButtonEvent::OutDownToIdle) return nullptr;
  const auto found = std::ranges::find(scripts_, event, &TagButtonAction::condition);
  // List nodes do not move, so pointers handed out earlier survive a new event.
  return found != scripts_.end() ? &found->actions : &scripts_.emplace_back(TagButtonAction{event, {}}).actions;
}

}  // namespace vantle
