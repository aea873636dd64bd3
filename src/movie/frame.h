#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "binder/errors.h"
#include "binder/shared_buffer.h"
#include "movie/shape_factory.h"
#include "movie/swf/media_tags.h"
#include "movie/swf/movie_tags.h"
#include "movie/swf/script.h"
#include "movie/swf/timeline_tags.h"

namespace vantle {

class SwfFrameSequence;
struct SwfSoundObject;

/// A placement at a depth that the frame already holds, of which a player would show only one. Its message names the
/// depth; the animation's procedures refuse it as they refuse any other depth.
class DepthInUse : public VarnException {
 public:
  explicit DepthInUse(uint16_t depth) noexcept;
  const char* what() const noexcept override { return message_.data(); }

 private:
  std::array<char, 48> message_ = {};
};

struct PlacementOptions {
  SwfBlendMode blend_mode = SwfBlendMode::None;
  bool neutral_filter = false;

  /// Whether to take account of what the previous frame placed at the same depth.
  bool check_previous_frame = false;
};

/// What happens at one point of a timeline. An operation that fails changes nothing.
class SwfFrame final : public SwfShapeFactory {
 public:
  SwfFrame(SwfAnimation& animation, const SwfFrameSequence& sequence, bool may_define_characters)
      : SwfShapeFactory(animation), sequence_(sequence), may_define_characters_(may_define_characters) {}

  /// Only on the main timeline: a sprite cannot hold definitions.
  bool may_define_characters() const { return may_define_characters_; }

  /// Whether nothing at all happens in it.
  bool empty() const;

  /// Each takes the object as it is now. A frame holds one object at each depth: showing another there throws
  /// DepthInUse, until the first is removed.
  void Show(SwfObject& object, const PlacementOptions& options = {});
  void Update(SwfObject& object);
  void Remove(const SwfObject& object);

  /// The object clips nothing until the caller raises the tag's clip depth.
  PlaceObjectTag& ShowClippingObject(SwfObject& object);

  /// The deepest depth that a later placement of this frame took, below which a clipping layer can reach; the layer's
  /// own depth when none is deeper.
  uint16_t DeepestDepthAfter(const PlaceObjectTag& layer) const;

  void StartSound(const SwfSoundObject& sound);
  void StopSound(const SwfSoundObject& sound);
  void AddSymbol(uint16_t character_id, std::string name);
  void AddBinaryData(std::span<const uint8_t> data, std::string name);
  void AddAction(CLigoSharedBuff actions) { actions_.push_back(std::move(actions)); }
  void AddInitAction(CLigoSharedBuff actions, std::string name);
  void AddABC(CLigoSharedBuff bytecode) { abc_blocks_.push_back(std::move(bytecode)); }

  /// Also discards the ABC blocks so far: a frame's code is for one virtual machine or the other.
  void PlayMovie(std::string_view instance_name, std::string_view address);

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
  PlaceObjectTag& AddCharacterPlacement(std::unique_ptr<PlaceObjectTag> tag, SwfObject& object);
  const PlaceObjectTag* FindPlacement(uint16_t depth) const;
  void AddSoundTag(uint16_t sound_id, SoundSync sync);
  void EmitInitActions(TagList& tags) const;
  void EmitCode(TagList& tags) const;

  const SwfFrameSequence& sequence_;
  bool may_define_characters_;
  std::vector<std::unique_ptr<SwfTag>> control_tags_;
  SymbolClassTag* symbol_class_ = nullptr;  // One of the control tags.
  std::vector<CLigoSharedBuff> actions_;
  std::vector<InitAction> init_actions_;
  std::vector<CLigoSharedBuff> abc_blocks_;
  std::optional<SwfScript> script_;
  std::vector<uint16_t> held_depths_;  // Placed and not removed since, ascending.

  // The first placement at each depth among the control tags that FindPlacement has seen. Few frames are ever asked.
  mutable std::unordered_map<uint16_t, const PlaceObjectTag*> placements_;
  mutable size_t indexed_tags_ = 0;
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

 private:
  SwfAnimation& animation_;
  bool is_main_;
  std::vector<std::unique_ptr<SwfFrame>> frames_;
};

}  // namespace vantle
