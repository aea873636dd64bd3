/*
 * Records what happens at each point of a timeline and turns it into tags. A call that touches a
 * depth builds its tag, checks it against the timeline's shared depth ledger, reserves room, and
 * only then records the change, so that a refusal leaves no trace. Since frames may be drawn in
 * any order, takeovers, ratios and names are provisional until CollectTags settles the frames from
 * first to last; then it emits them. The changes of a frame point at their control tags and stand
 * in the same order, which emission relies on.
 */
#include "movie/frame.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "binder/checked.h"
#include "movie/animation.h"
#include "movie/definition_order.h"
#include "movie/media.h"
#include "movie/swf/script_tags.h"
#include "movie/swf/swf_exception.h"

namespace vantle {
namespace {

std::unique_ptr<DoActionTag> NewActionTag(TagCode code, const CLigoSharedBuff& actions) {
  auto tag = CreateTagAs<DoActionTag>(code);
  tag->bytes = actions;
  return tag;
}

}  // namespace

// Built in a fixed array, so that nothing allocates while an error is under way. The longest
// message, for depth 65535 and another character's object, takes 49 of the 64 bytes; the zeroes
// after it end the string.
DepthRefused::DepthRefused(uint16_t depth, Reason reason) noexcept : VarnException("Invalid Depth") {
  constexpr std::string_view kStart = "depth ";
  // Indexed by Reason, so the order must be that of the enumerators.
  constexpr std::array<std::string_view, 5> kEnds = {
      " is already in use on the frame", " is held by an earlier frame", " is placed anew by a later frame",
      " is held by another character's object", " holds no object on the frame"};
  char* end = std::ranges::copy(kStart, message_.begin()).out;
  end = std::to_chars(end, message_.end(), depth).ptr;
  std::ranges::copy(kEnds.at(static_cast<size_t>(reason)), end);
}

/// What the frames settled so far leave at each depth of a timeline.
struct SettledDepths {
  struct Held {
    uint16_t character_id;
    uint16_t ratio;
  };

  // Has one place for each depth the ledger knows, all empty at first. The ledger must gain no
  // depth while this is in use, or IndexOf could answer a place beyond the end.
  explicit SettledDepths(const DepthLedger& ledger) : ledger_(ledger), held_(ledger.depth_count()) {}

  /// Of a depth that the timeline changes.
  std::optional<Held>& At(uint16_t depth) { return held_[ledger_.IndexOf(depth)]; }

  /// The names that changes left out had for their objects, which the next placement of each carries instead.
  std::unordered_map<const SwfObject*, std::string> handed_on;

  /// The name that a placement or a change of the object writes.
  std::string NameFor(const SwfObject& object, const std::string& own) {
    // A name of the call's own wins over a waiting one, and the waiting one is dropped either way.
    // If a change naming its object "a" was left out, the next unnamed placement writes "a", and
    // one named "b" writes "b".
    const auto waiting = handed_on.find(&object);
    if (waiting == handed_on.end()) return own;
    std::string name = own.empty() ? std::exchange(waiting->second, {}) : own;
    handed_on.erase(waiting);
    return name;
  }

 private:
  const DepthLedger& ledger_;
  std::vector<std::optional<Held>> held_;
};

// Characters defined on the frame do not count: a frame with definitions alone is still empty.
bool SwfFrame::empty() const {
  return control_tags_.empty() && actions_.empty() && init_actions_.empty() && abc_blocks_.empty() && !script_;
}

std::unique_ptr<PlaceObjectTag> SwfFrame::BuildPlaceObject(const SwfObject& object, const PlacementOptions& options,
                                                           bool is_update) {
  // A blend mode or a filter has no field in PlaceObject2, so either one calls for the later tag.
  const bool needs_third = options.blend_mode != SwfBlendMode::None || options.neutral_filter;
  auto tag = CreateTagAs<PlaceObjectTag>(needs_third ? TagCode::PlaceObject3 : TagCode::PlaceObject2);
  tag->move = is_update;
  tag->depth = Narrow<uint16_t>(object.depth_, "Invalid Depth");
  // An update finds its object by depth alone, so it carries no character.
  if (!is_update) tag->character_id = object.character().id();
  tag->matrix = object.PlacementMatrix();
  tag->color_transform = object.color_transform_;
  tag->ratio = object.ratio_;
  tag->blend_mode = options.blend_mode;
  tag->neutral_filter = options.neutral_filter;
  return tag;
}

std::optional<DepthLedger::Holder> SwfFrame::CheckPlacement(const PlaceObjectTag& tag, bool may_take_over) const {
  using enum DepthRefused::Reason;
  const DepthLedger& depths = sequence_.depths();
  const uint16_t character_id = *tag.character_id;
  const auto holder = depths.HolderAt(tag.depth, index_);
  if (!holder) {
    // Unless the object is removed first, it would stand in the way of a later frame's placement, or be taken over.
    const auto next = depths.NextMetBy(tag.depth, index_, character_id);
    // Example: frame 5 places character 7 at depth 3 without taking over. Placing character 7
    // there on frame 2 is then refused, unless a removal of it stands between; if frame 5 may take
    // over, it is accepted.
    if (next && (next->character_id != character_id || !next->may_take_over))
      throw DepthRefused(tag.depth, PlacedLater);
    return std::nullopt;
  }
  // Comes before the takeover check, because even the same character cannot take over within one
  // frame.
  if (holder->frame == index_) throw DepthRefused(tag.depth, ThisFrame);
  // Players give a clip, a button or a video that stands at a depth no other character: only its own again.
  if (!may_take_over || holder->character_id != character_id) throw DepthRefused(tag.depth, EarlierFrame);
  // Later frames need no check here: the same character already held the depth up to them.
  return holder;
}

// Must run before the ledger records anything, or a failed allocation could leave the ledger
// pointing at a tag that no frame owns. Capacity grows from 0 to 1, 3, 7 and so on, so that
// repeated calls do not copy the lists each time.
void SwfFrame::ReserveChange() {
  if (control_tags_.size() == control_tags_.capacity()) control_tags_.reserve(2 * control_tags_.size() + 1);
  if (changes_.size() == changes_.capacity()) changes_.reserve(2 * changes_.size() + 1);
}

void SwfFrame::AddChange(std::unique_ptr<SwfControlTag> tag, const SwfObject& object, DepthChange::Kind kind,
                         uint16_t placed_ratio, bool may_take_over, std::string name) noexcept {
  // The change goes first, while the tag pointer can still be read; the next step gives it away.
  changes_.push_back({.tag = tag.get(),
                      .object = &object,
                      .name = std::move(name),
                      .character_id = object.character().id(),
                      .placed_ratio = placed_ratio,
                      .kind = kind,
                      .may_take_over = may_take_over});
  control_tags_.push_back(std::move(tag));
}

PlaceObjectTag& SwfFrame::AddCharacterPlacement(std::unique_ptr<PlaceObjectTag> tag, SwfObject& object,
                                                bool may_take_over) {
  // Kept before a takeover raises it, since settling may find that this placement takes over from
  // nothing after all.
  const uint16_t placed_ratio = tag->ratio;
  if (const auto holder = CheckPlacement(*tag, may_take_over)) {
    // As it stands now: settling the timeline says which placements take over. A clip or a button also counts its
    // placements at the depth.
    tag->move = true;
    if (object.character().HasTimeline()) tag->ratio = Narrow<uint16_t>(holder->placement->ratio + 1, "Invalid Ratio");
  }
  ReserveChange();
  // The last step that can fail, and it records nothing if it does. The object's ratio and name
  // are touched only after it.
  sequence_.depths().RecordPlacement(tag->depth, index_, tag.get(), object.character().id(), may_take_over);
  PlaceObjectTag& added = *tag;
  object.ratio_ = added.ratio;
  AddChange(std::move(tag), object, DepthChange::Kind::Placement, placed_ratio, may_take_over,
            std::exchange(object.unwritten_name_, {}));
  return added;
}

const PlaceObjectTag* SwfFrame::HolderOf(uint16_t depth) const {
  const auto holder = sequence_.depths().HolderAt(depth, index_);
  return holder ? holder->placement : nullptr;
}

PlaceObjectTag& SwfFrame::Show(SwfObject& object, const PlacementOptions& options) {
  return AddCharacterPlacement(BuildPlaceObject(object, options, false), object, options.check_previous_frame);
}

void SwfFrame::CheckHeldBy(uint16_t depth, const SwfObject& object, bool may_be_empty) const {
  const auto holder = sequence_.depths().HolderAt(depth, index_);
  if (!holder && !may_be_empty) throw DepthRefused(depth, DepthRefused::Reason::Nothing);
  if (holder && holder->character_id != object.character().id()) {
    throw DepthRefused(depth, DepthRefused::Reason::AnotherCharacter);
  }
}

// The ledger is not told, as a change leaves the depth's holder as it was.
void SwfFrame::Update(SwfObject& object) {
  auto tag = BuildPlaceObject(object, {}, true);
  CheckHeldBy(tag->depth, object, false);
  ReserveChange();
  // Read before the call below, whose arguments are evaluated in no fixed order and include the
  // move of the tag.
  const uint16_t ratio = tag->ratio;
  AddChange(std::move(tag), object, DepthChange::Kind::Update, ratio, false, std::exchange(object.unwritten_name_, {}));
}

PlaceObjectTag& SwfFrame::ShowClippingObject(SwfObject& object) {
  auto tag = BuildPlaceObject(object, {}, false);
  tag->clip_depth = tag->depth;
  // Never takes over: a depth held from an earlier frame is refused even to the same character.
  return AddCharacterPlacement(std::move(tag), object, false);
}

void SwfFrame::Remove(const SwfObject& object) {
  auto tag = CreateTagAs<RemoveObjectTag>(TagCode::RemoveObject);
  tag->character_id = object.character().id();
  tag->depth = Narrow<uint16_t>(object.depth_, "Invalid depth");
  // A removal of nothing removes nothing, however late a frame places there.
  CheckHeldBy(tag->depth, object, true);
  ReserveChange();
  // Recorded even where the depth is empty now: an earlier frame may still place the character
  // there, and this removal then ends it.
  sequence_.depths().RecordRemoval(tag->depth, index_, tag->character_id);
  AddChange(std::move(tag), object, DepthChange::Kind::Removal, 0);
}

// Writes only what it derives from the recorded changes and the depths handed in, never from an
// earlier settling, so a timeline can be collected again after more drawing.
void SwfFrame::Settle(SettledDepths& depths) const {
  using Kind = DepthChange::Kind;
  for (const DepthChange& change : changes_) {
    if (change.kind == Kind::Removal) {
      std::optional<SettledDepths::Held>& held = depths.At(static_cast<const RemoveObjectTag&>(*change.tag).depth);
      // A removal that finds nothing is kept, since it does no harm to what a player shows.
      change.left_out = held && held->character_id != change.character_id;
      if (!change.left_out) held.reset();
      continue;
    }

    auto& tag = static_cast<PlaceObjectTag&>(*change.tag);
    std::optional<SettledDepths::Held>& held = depths.At(tag.depth);
    const bool counts = change.object->character().HasTimeline();
    if (change.kind == Kind::Update) {
      change.left_out = !held || held->character_id != change.character_id;
      if (change.left_out) {
        if (!change.name.empty()) depths.handed_on.insert_or_assign(change.object, change.name);
        continue;
      }
      // A counted object keeps the count of the placement it changes, whatever its ratio was when
      // the call was made.
      tag.ratio = counts ? held->ratio : change.placed_ratio;
    } else {
      // The calls refused every other character's placement onto a held depth.
      tag.move = held.has_value();
      // For a clip first placed with ratio 0 and then placed twice more on later frames, the
      // ratios come out as 0, 1, 2 in frame order, whichever was drawn first. A count past 65535
      // is refused.
      tag.ratio = tag.move && counts ? Narrow<uint16_t>(held->ratio + 1, "Invalid Ratio") : change.placed_ratio;
      held = SettledDepths::Held{change.character_id, tag.ratio};
    }
    tag.name = depths.NameFor(*change.object, change.name);
  }
}

// Sounds hold no depth, so they go straight to the control tags without a change beside them.
void SwfFrame::AddSoundTag(uint16_t sound_id, SoundSync sync) {
  auto tag = CreateTagAs<StartSoundTag>(TagCode::StartSound);
  tag->sound_id = sound_id;
  tag->sync = sync;
  control_tags_.push_back(std::move(tag));
}

void SwfFrame::StartSound(const SwfSoundObject& sound) {
  AddSoundTag(Narrow<uint16_t>(sound.sound_id, "Invalid Sound ID"), SoundSync::StartUnlessPlaying);
}

void SwfFrame::StopSound(const SwfSoundObject& sound) {
  AddSoundTag(Narrow<uint16_t>(sound.sound_id, "Invalid ID"), SoundSync::Stop);
}

// All symbols of a frame share one tag, which stands where the first was added. The pointer to it
// survives growth of the list, because the list owns tags through pointers.
void SwfFrame::AddSymbol(uint16_t character_id, std::string name) {
  if (symbol_class_) return symbol_class_->symbols.Add(character_id, std::move(name));
  auto tag = CreateTagAs<SymbolClassTag>(TagCode::SymbolClass);
  tag->symbols.Add(character_id, std::move(name));
  symbol_class_ = static_cast<SymbolClassTag*>(control_tags_.emplace_back(std::move(tag)).get());
}

void SwfFrame::AddBinaryData(std::span<const uint8_t> data, std::string name) {
  if (!may_define_characters_) throw VarnException("the frame may not define characters");
  auto tag = CreateTagAs<DefineBinaryDataTag>(TagCode::DefineBinaryData);
  tag->data.assign(data.begin(), data.end());
  IdTransaction ids(animation());
  tag->character_id = animation().TakeCharacterId();

  // Room for this tag and for a SymbolClass before it, so that the symbol is never left without its data.
  if (control_tags_.capacity() < control_tags_.size() + 2) control_tags_.reserve(2 * control_tags_.size() + 2);
  AddSymbol(tag->character_id, std::move(name));
  control_tags_.push_back(std::move(tag));
  // Comes last, once both the symbol and the data that use the id are in the frame.
  ids.Commit();
}

void SwfFrame::AddInitAction(CLigoSharedBuff actions, std::string name) {
  init_actions_.push_back({std::move(actions), std::move(name)});
}

void SwfFrame::PlayMovie(std::string_view instance_name, std::string_view address) {
  // Works on a copy, so that a failure while appending leaves the script and the ABC blocks as
  // they were. Repeated calls add to the same script.
  SwfScript script = script_.value_or(SwfScript());
  AppendPlayMovie(script, instance_name, address);
  script_ = std::move(script);
  abc_blocks_.clear();
}

void SwfFrame::EmitInitActions(TagList& tags) const {
  // Last added, first written: a, b, c come out as c, b, a. Each export stands directly before its
  // code, since all of them name the same sprite id.
  for (auto action = init_actions_.rbegin(); action != init_actions_.rend(); ++action) {
    auto exported = CreateTagAs<ExportAssetsTag>(TagCode::ExportAssets);
    exported->symbols.Add(DoInitActionTag::kSpriteId, action->name);
    tags.Add(std::move(exported));
    tags.Add(NewActionTag(TagCode::DoInitAction, action->actions));
  }
}

void SwfFrame::EmitCode(TagList& tags) const {
  for (const CLigoSharedBuff& actions : actions_) tags.Add(NewActionTag(TagCode::DoAction, actions));
  // The script is written only where no ready-made actions were added; those take its place.
  if (actions_.empty() && script_) {
    auto tag = CreateTagAs<DoActionTag>(TagCode::DoAction);
    tag->script = *script_;
    tags.Add(std::move(tag));
  }
  for (const CLigoSharedBuff& bytecode : abc_blocks_) {
    auto tag = CreateTagAs<DoABC2Tag>(TagCode::DoABC2);
    tag->lazy_initialize = true;
    tag->bytecode = bytecode;
    tags.Add(std::move(tag));
  }
}

void SwfFrame::RequireDefinedCharacters() const {
  for (const auto& character : characters()) {
    if (!character->is_defined()) throw SwfException(SwfException::Code::IncompleteCharacter);
  }
}

void SwfFrame::EmitTags(TagList& tags, DefinitionOrder* order) const {
  if (order) {  // Which has required them.
    for (const auto& character : characters()) order->Write(*character, tags);
    ForEachNeeded([&](uint16_t id, bool /*is_placed*/) { order->WriteNeeded(id, tags); });
  } else {
    RequireDefinedCharacters();
    for (const auto& character : characters()) character->GetDefinitionTags(tags);
  }
  EmitInitActions(tags);
  auto change = changes_.begin();
  for (const auto& tag : control_tags_) {
    // The iterator moves on at each tag that belongs to a change, left out or not. Sounds and
    // symbols match no change and leave it waiting, so both lists must keep the same order.
    if (change != changes_.end() && change->tag == tag.get() && (change++)->left_out) continue;
    tags.Add(*tag);
  }
  EmitCode(tags);
  tags.Add(CreateTag(TagCode::ShowFrame));
}

SwfFrame& SwfFrameSequence::NewFrame() {
  if (frames_.size() == UINT16_MAX) throw VarnException("Invalid frame count");
  const auto index = static_cast<uint32_t>(frames_.size());
  return *frames_.emplace_back(std::make_unique<SwfFrame>(animation_, *this, index, is_main_));
}

// The cast loses nothing, as NewFrame stops at 65535 frames.
uint16_t SwfFrameSequence::CountFrames() const { return static_cast<uint16_t>(frames_.size()); }

TagList SwfFrameSequence::CollectTags(DefinitionOrder* order) const {
  SettledDepths depths(depths_);
  // Each frame starts from what those before it left, so the order matters. Settling all of them
  // first also means that a ratio out of range throws before any tag is collected.
  for (const auto& frame : frames_) frame->Settle(depths);
  TagList tags;
  for (const auto& frame : frames_) frame->EmitTags(tags, order);
  return tags;
}

}  // namespace vantle
