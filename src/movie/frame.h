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

class SwfFrameSequence;
struct SwfSoundObject;

/// A change of the timeline that a player would take otherwise than it says: a placement at a depth that the frame, or
/// an earlier frame of its timeline, already holds, or that a later frame places anew or empties while this one would
/// hold it; and a change or a removal of an object that does not hold its depth, or that a later frame still changes.
/// Its message names the depth.
class DepthRefused : public VarnException {
 public:
  enum class Reason : uint8_t {
    ThisFrame,
    EarlierFrame,
    PlacedLater,
    EmptiedLater,
    AnotherCharacter,
    Nothing,
    ChangedLater,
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

  /// Each takes the object as it is now. A timeline holds one object at each depth, from the frame that places it
  /// until one removes it: showing another there throws DepthRefused, unless the options let it take over from an
  /// earlier frame's. Update and Remove act on an object of the same character only, which players find by its depth,
  /// and Remove on one that no later frame updates; a later frame's take-over of the object removed places anew.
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

  /// The definitions of its characters, then its own tags.
  void EmitTags(TagList& tags) const;

  /// In the order they were added: placements, removals, sounds and the like.
  std::span<const std::unique_ptr<SwfTag>> control_tags() const { return control_tags_; }

 private:
  struct InitAction {
    CLigoSharedBuff actions;
    std::string name;
  };

  static std::unique_ptr<PlaceObjectTag> BuildPlaceObject(const SwfObject& object, const PlacementOptions& options,
                                                          bool is_update);
  PlaceObjectTag& AddPlacement(std::unique_ptr<PlaceObjectTag> tag, SwfObject& object);
  /// How the placement changes its depth, refusing it where no player would show it.
  DepthLedger::Change ChangeOfDepth(PlaceObjectTag& tag, const SwfObject& object, bool may_take_over) const;
  /// Refuses a change or a removal of the object where its depth holds another character's, or, for an update,
  /// nothing.
  void CheckHeldBy(uint16_t depth, const SwfObject& object, bool may_be_empty) const;
  void ReserveTag();
  PlaceObjectTag& AddCharacterPlacement(std::unique_ptr<PlaceObjectTag> tag, SwfObject& object, bool may_take_over);
  void AddSoundTag(uint16_t sound_id, SoundSync sync);
  void EmitInitActions(TagList& tags) const;
  void EmitCode(TagList& tags) const;

  SwfFrameSequence& sequence_;
  uint32_t index_;  // In the sequence.
  bool may_define_characters_;
  std::vector<std::unique_ptr<SwfTag>> control_tags_;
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
  TagList CollectTags() const;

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
