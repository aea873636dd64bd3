#include "movie/frame.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "binder/checked.h"
#include "movie/animation.h"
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

DepthRefused::DepthRefused(uint16_t depth, Reason reason) noexcept : VarnException("Invalid Depth") {
  constexpr std::string_view kStart = "depth ";
  constexpr std::array<std::string_view, 7> kEnds = {
      " is already in use on the frame", " is held by an earlier frame",           " is placed anew by a later frame",
      " is emptied by a later frame",    " is held by another character's object", " holds no object on the frame",
      " is changed by a later frame"};
  char* end = std::ranges::copy(kStart, message_.begin()).out;
  end = std::to_chars(end, message_.end(), depth).ptr;
  std::ranges::copy(kEnds.at(static_cast<size_t>(reason)), end);
}

bool SwfFrame::empty() const {
  return control_tags_.empty() && actions_.empty() && init_actions_.empty() && abc_blocks_.empty() && !script_;
}

std::unique_ptr<PlaceObjectTag> SwfFrame::BuildPlaceObject(const SwfObject& object, const PlacementOptions& options,
                                                           bool is_update) {
  const bool needs_third = options.blend_mode != SwfBlendMode::None || options.neutral_filter;
  auto tag = CreateTagAs<PlaceObjectTag>(needs_third ? TagCode::PlaceObject3 : TagCode::PlaceObject2);
  tag->move = is_update;
  tag->depth = Narrow<uint16_t>(object.depth_, "Invalid Depth");
  if (!is_update) tag->character_id = object.character().id();
  tag->matrix = object.PlacementMatrix(is_update);
  tag->color_transform = object.color_transform_;
  tag->ratio = object.ratio_;
  tag->blend_mode = options.blend_mode;
  tag->neutral_filter = options.neutral_filter;
  return tag;
}

PlaceObjectTag& SwfFrame::AddPlacement(std::unique_ptr<PlaceObjectTag> tag, SwfObject& object) {
  PlaceObjectTag& added = *tag;
  control_tags_.push_back(std::move(tag));
  added.name.swap(object.unwritten_name_);
  object.ratio_ = added.ratio;
  return added;
}

DepthLedger::Change SwfFrame::ChangeOfDepth(PlaceObjectTag& tag, const SwfObject& object, bool may_take_over) const {
  using enum DepthRefused::Reason;
  const DepthLedger& depths = sequence_.depths();
  const auto holder = depths.HolderAt(tag.depth, index_);
  if (!holder) {
    // A later frame places anew at the depth, or takes another character's object from it: this one would be in the
    // way, or go with it.
    const auto next = depths.NextChangeAfter(tag.depth, index_);
    if (next && next->change != DepthLedger::Change::Remove) throw DepthRefused(tag.depth, PlacedLater);
    if (next && next->character_id != tag.character_id) throw DepthRefused(tag.depth, EmptiedLater);
    return DepthLedger::Change::Place;
  }
  if (holder->frame == index_) throw DepthRefused(tag.depth, ThisFrame);
  // Players give a clip, a button or a video that stands at a depth no other character: only its own again.
  if (!may_take_over || holder->character_id != tag.character_id) throw DepthRefused(tag.depth, EarlierFrame);

  // It takes over with its own state, which a player would otherwise drop. A clip or a button also counts its
  // placements at the depth.
  if (object.character().HasTimeline()) tag.ratio = Narrow<uint16_t>(holder->placement->ratio + 1, "Invalid Ratio");
  tag.move = true;
  return DepthLedger::Change::Replace;
}

void SwfFrame::ReserveTag() {
  if (control_tags_.size() == control_tags_.capacity()) control_tags_.reserve(2 * control_tags_.size() + 1);
}

PlaceObjectTag& SwfFrame::AddCharacterPlacement(std::unique_ptr<PlaceObjectTag> tag, SwfObject& object,
                                                bool may_take_over) {
  const DepthLedger::Change change = ChangeOfDepth(*tag, object, may_take_over);
  ReserveTag();
  sequence_.depths().Record(tag->depth, index_, change, tag.get(), object.character().id());
  return AddPlacement(std::move(tag), object);  // Into the room reserved for it.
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

void SwfFrame::Update(SwfObject& object) {
  auto tag = BuildPlaceObject(object, {}, true);
  CheckHeldBy(tag->depth, object, false);
  ReserveTag();
  sequence_.depths().Record(tag->depth, index_, DepthLedger::Change::Update, tag.get(), object.character().id());
  AddPlacement(std::move(tag), object);
}

PlaceObjectTag& SwfFrame::ShowClippingObject(SwfObject& object) {
  auto tag = BuildPlaceObject(object, {}, false);
  tag->clip_depth = tag->depth;
  return AddCharacterPlacement(std::move(tag), object, false);
}

void SwfFrame::Remove(const SwfObject& object) {
  auto tag = CreateTagAs<RemoveObjectTag>(TagCode::RemoveObject);
  tag->character_id = object.character().id();
  tag->depth = Narrow<uint16_t>(object.depth_, "Invalid depth");
  // A removal of nothing removes nothing, however late a frame places there.
  CheckHeldBy(tag->depth, object, true);
  DepthLedger& depths = sequence_.depths();
  if (depths.IsUpdatedAfter(tag->depth, index_)) throw DepthRefused(tag->depth, DepthRefused::Reason::ChangedLater);
  ReserveTag();
  if (PlaceObjectTag* taken_over =
          depths.Record(tag->depth, index_, DepthLedger::Change::Remove, nullptr, tag->character_id)) {
    taken_over->move = false;
  }
  control_tags_.push_back(std::move(tag));
}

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
  ids.Commit();
}

void SwfFrame::AddInitAction(CLigoSharedBuff actions, std::string name) {
  init_actions_.push_back({std::move(actions), std::move(name)});
}

void SwfFrame::PlayMovie(std::string_view instance_name, std::string_view address) {
  SwfScript script = script_.value_or(SwfScript());
  AppendPlayMovie(script, instance_name, address);
  script_ = std::move(script);
  abc_blocks_.clear();
}

void SwfFrame::EmitInitActions(TagList& tags) const {
  for (auto action = init_actions_.rbegin(); action != init_actions_.rend(); ++action) {
    auto exported = CreateTagAs<ExportAssetsTag>(TagCode::ExportAssets);
    exported->symbols.Add(DoInitActionTag::kSpriteId, action->name);
    tags.Add(std::move(exported));
    tags.Add(NewActionTag(TagCode::DoInitAction, action->actions));
  }
}

void SwfFrame::EmitCode(TagList& tags) const {
  for (const CLigoSharedBuff& actions : actions_) tags.Add(NewActionTag(TagCode::DoAction, actions));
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

void SwfFrame::EmitTags(TagList& tags) const {
  RequireDefinedCharacters();
  for (const auto& character : characters()) character->GetDefinitionTags(tags);
  EmitInitActions(tags);
  for (const auto& tag : control_tags_) tags.Add(*tag);
  EmitCode(tags);
  tags.Add(CreateTag(TagCode::ShowFrame));
}

SwfFrame& SwfFrameSequence::NewFrame() {
  if (frames_.size() == UINT16_MAX) throw VarnException("Invalid frame count");
  const auto index = static_cast<uint32_t>(frames_.size());
  return *frames_.emplace_back(std::make_unique<SwfFrame>(animation_, *this, index, is_main_));
}

uint16_t SwfFrameSequence::CountFrames() const { return static_cast<uint16_t>(frames_.size()); }

TagList SwfFrameSequence::CollectTags() const {
  TagList tags;
  for (const auto& frame : frames_) frame->EmitTags(tags);
  return tags;
}

}  // namespace vantle
