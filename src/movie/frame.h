#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "binder/errors.h"
#include "binder/shared_buffer.h"
#include "movie/depth_ledger.h"
#include "movie/shape_factory.h"
#include "movie/swf/media_tags.h"
#include "movie/swf/movie_tags.h"
#include "movie/swf/script.h"
#include "movie/swf/timeline_tags.h"

namespace vantle {

class DefinitionOrder;
class SwfFrameSequence;
struct SettledDepths;
struct SwfSoundObject;

/// A call that would leave the timeline otherwise than a player takes it: a placement at a depth that the frame, or
/// an earlier frame of its timeline, already holds, or that a later frame places anew while this one would still hold
/// it; and a change or a removal of an object that does not hold its depth. Its message names the depth.
class DepthRefused : public VarnException {
 public:
  enum class Reason : uint8_t {
    ThisFrame,
    EarlierFrame,
    PlacedLater,
    AnotherCharacter,
    Nothing,
  };

  DepthRefused(uint16_t depth, Reason reason) noexcept;
  const char* what() const noexcept override { return message_.data(); }

 private:
  std::array<char, 64> message_ = {};
};

struct PlacementOptions {
  SwfBlendMode blend_mode = SwfBlendMode::None;
  bool neutral_filter = false;

  /// Whether a placement at a depth that an earlier frame holds takes over from it, rather than being refused.
  bool check_previous_frame = false;
};

/// What happens at one point of a timeline. An operation that fails changes nothing.
class SwfFrame final : public SwfShapeFactory {
 public:
  SwfFrame(SwfAnimation& animation, SwfFrameSequence& sequence, uint32_t index, bool may_define_characters)
      : SwfShapeFactory(animation), sequence_(sequence), index_(index), may_define_characters_(may_define_characters) {}

  /// Only on the main timeline: a sprite cannot hold definitions.
  bool may_define_characters() const { return may_define_characters_; }

  /// Whether nothing at all happens in it.
  bool empty() const;

  /// Each takes the object as it is now, and is judged against what the timeline holds when it is made. A timeline
  /// holds one object at each depth, from the frame that places it until a removal of its character: showing another
  /// there throws DepthRefused, unless the options let one of the same character take over from an earlier frame's.
  /// Update and Remove act on an object of the same character only, which players find by its depth. Frames may be
  /// drawn in any order: what a later frame already holds is settled when the timeline is collected (`Settle`).
  PlaceObjectTag& Show(SwfObject& object, const PlacementOptions& options = {});
  void Update(SwfObject& object);
  void Remove(const SwfObject& object);

  /// The object clips nothing until the caller raises the tag's clip depth.
  PlaceObjectTag& ShowClippingObject(SwfObject& object);

  /// The placement that holds the depth once this frame is over, on this frame or an earlier one; null for none.
  const PlaceObjectTag* HolderOf(uint16_t depth) const;

  void StartSound(const SwfSoundObject& sound);
  void StopSound(const SwfSoundObject& sound);
  void AddSymbol(uint16_t character_id, std::string name);
  void AddBinaryData(std::span<const uint8_t> data, std::string name);
  void AddAction(CLigoSharedBuff actions) { actions_.push_back(std::move(actions)); }
  void AddInitAction(CLigoSharedBuff actions, std::string name);
  void AddABC(CLigoSharedBuff bytecode) { abc_blocks_.push_back(std::move(bytecode)); }

  /// Also discards the ABC blocks so far: a frame's code is for one virtual machine or the other.
  void PlayMovie(std::string_view instance_name, std::string_view address);

  /// Throws SwfException unless the definition of each of its characters has ended: a movie with one still open cannot
  /// be written, in any format.
  void RequireDefinedCharacters() const;

  /// What the frame's changes of depths do, given what the frames before left at each depth: a placement onto an
  /// object of its own character takes over from it, and a change or a removal that finds another character's object
  /// there, or a change that finds nothing, is left out, since a player would take it for what stands there.
  void Settle(SettledDepths& depths) const;

  /// The ids that its tags use, in their order, each with whether a placement shows it. The others are the symbols
  /// that it names and the sounds that it starts or stops, which may be ids of binary data, of the main timeline or
  /// of nothing.
  template <class Visit>
  void ForEachNeeded(Visit visit) const {
    auto change = changes_.begin();
    for (const auto& tag : control_tags_) {
      if (change != changes_.end() && change->tag == tag.get()) {
        if (change->kind == DepthChange::Kind::Placement) visit(change->character_id, true);
        ++change;
      } else if (tag.get() == symbol_class_) {
        symbol_class_->symbols.ForEachId([&](uint16_t id) { visit(id, false); });
      } else if (tag->code() == TagCode::StartSound) {
        visit(static_cast<const StartSoundTag&>(*tag).sound_id, false);
      }
    }
  }

  /// The definitions of its characters, then its own tags but those that settling left out. Needs `Settle`. With a
  /// definition order, as on the main timeline, the characters that its placements and symbols need come first too.
  void EmitTags(TagList& tags, DefinitionOrder* order = nullptr) const;

  /// In the order they were added: placements, removals, sounds and the like.
  std::span<const std::unique_ptr<SwfTag>> control_tags() const { return control_tags_; }

 private:
  struct InitAction {
    CLigoSharedBuff actions;
    std::string name;
  };

  /// A placement, a change or a removal at a depth, as its call made it. Which of them a player would take as they
  /// say, and so what their tags hold, is settled in frame order.
  struct DepthChange {
    enum class Kind : uint8_t { Placement, Update, Removal };

    SwfControlTag* tag;  // One of the control tags: a PlaceObjectTag, or a RemoveObjectTag for a removal.
    const SwfObject* object;
    std::string name;       // That the call gave the object, which a change left out hands on to its next placement.
    uint16_t character_id;  // Of the object.
    uint16_t placed_ratio;  // The object's, which it keeps unless it takes over.
    Kind kind;
    bool may_take_over;
    mutable bool left_out = false;
  };

  static std::unique_ptr<PlaceObjectTag> BuildPlaceObject(const SwfObject& object, const PlacementOptions& options,
                                                          bool is_update);
  /// Refuses a placement where no player would show it, and answers what it takes over from, if anything.
  std::optional<DepthLedger::Holder> CheckPlacement(const PlaceObjectTag& tag, bool may_take_over) const;
  /// Refuses a change or a removal of the object where its depth holds another character's, or, for an update,
  /// nothing.
  void CheckHeldBy(uint16_t depth, const SwfObject& object, bool may_be_empty) const;
  /// Room for one more change, so that adding it cannot fail.
  void ReserveChange();
  /// Into the room reserved for it. A placement or a change takes the object's unwritten name.
  void AddChange(std::unique_ptr<SwfControlTag> tag, const SwfObject& object, DepthChange::Kind kind,
                 uint16_t placed_ratio, bool may_take_over = false, std::string name = {}) noexcept;
  PlaceObjectTag& AddCharacterPlacement(std::unique_ptr<PlaceObjectTag> tag, SwfObject& object, bool may_take_over);
  void AddSoundTag(uint16_t sound_id, SoundSync sync);
  void EmitInitActions(TagList& tags) const;
  void EmitCode(TagList& tags) const;

  SwfFrameSequence& sequence_;
  uint32_t index_;  // In the sequence.
  bool may_define_characters_;
  std::vector<std::unique_ptr<SwfTag>> control_tags_;
  std::vector<DepthChange> changes_;        // In the order of their control tags.
  SymbolClassTag* symbol_class_ = nullptr;  // One of the control tags.
  std::vector<CLigoSharedBuff> actions_;
  std::vector<InitAction> init_actions_;
  std::vector<CLigoSharedBuff> abc_blocks_;
  std::optional<SwfScript> script_;
};

/// A timeline: the animation's own, or a movie clip's.
class SwfFrameSequence {
 public:
  SwfFrameSequence(SwfAnimation& animation, bool is_main) : animation_(animation), is_main_(is_main) {}

  /// A timeline holds as many frames as a header can count: the next is refused with "Invalid frame count", since a
  /// frame cannot be taken back and the timeline could never be written again.
  SwfFrame& NewFrame();
  std::span<const std::unique_ptr<SwfFrame>> GetFrames() const { return frames_; }

  uint16_t CountFrames() const;

  /// Settles the frames' changes of depths, in frame order, and answers their tags.
  TagList CollectTags(DefinitionOrder* order = nullptr) const;

  /// What its frames hold at each depth.
  DepthLedger& depths() { return depths_; }
  const DepthLedger& depths() const { return depths_; }

 private:
  SwfAnimation& animation_;
  bool is_main_;
  std::vector<std::unique_ptr<SwfFrame>> frames_;
  DepthLedger depths_;
};

}  // namespace vantle
