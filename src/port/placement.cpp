// The last step of all drawing: depths, clipping layers, blend modes, and the flush of the pending fills.

#include <algorithm>
#include <utility>

#include "binder/scope_exit.h"
#include "movie/procs/handles.h"
#include "port/graphics_port.h"
#include "port/shape_drawing.h"

namespace vantle {

// Characters are made by the parent frame if the target has one, otherwise by the animation
// itself.
SwfShapeFactory& SWFGraphicsPort::characters() const {
  if (target_.parent_frame) return *target_.parent_frame;
  return target_.animation;
}

SwfFrame& SWFGraphicsPort::GetCurrentFrame() {
  // The frame is about to be handed out, so the clip of the innermost group is marked first. The
  // port's own drawing uses current_frame() and leaves the mark alone.
  if (!groups_.empty()) groups_.back().clip->MarkExposed();
  return current_frame();
}

void SWFGraphicsPort::RequireDepths(uint32_t count) const {
  // The last of the depths must still fit 16 bits: with next_depth_ at 65535 a count of 1 passes
  // and a count of 2 throws.
  if (next_depth_ + count - 1 > UINT16_MAX) throw VarnException("Invalid Depth");
}

uint16_t SWFGraphicsPort::NextDepth() {
  RequireDepths(1);
  // While the depth is locked, every object gets the same one and next_depth_ stays put.
  // UnlockDepth then moves on by one, if the depth was taken at all.
  if (!depth_locked_) return static_cast<uint16_t>(next_depth_++);
  locked_depth_taken_ = true;
  return static_cast<uint16_t>(next_depth_);
}

void SWFGraphicsPort::UnlockDepth() noexcept {
  depth_locked_ = false;
  if (std::exchange(locked_depth_taken_, false)) ++next_depth_;  // What took the locked depth keeps it.
}

uint16_t SWFGraphicsPort::GetCurrentDepth() {
  // Waiting fills have no depth yet. They take theirs first, or the answer would be a depth that
  // they are about to use.
  FlushPendingFills();
  return static_cast<uint16_t>(next_depth_);
}

void SWFGraphicsPort::SetCurrentDepth(uint16_t depth) {
  FlushPendingFills();
  next_depth_ = depth;
  // The mark belonged to the old depth; left set, it would make UnlockDepth skip the new one.
  locked_depth_taken_ = false;
}

// A mode given by the caller wins over the one in the graphics state.
Blending SWFGraphicsPort::BlendingOr(SwfBlendMode mode) {
  return mode != SwfBlendMode::None ? Blending{mode} : Blending::ForHostMode(state().blend_mode);
}

// Takes the depth at once, so objects must be asked for in the order in which they are to be
// stacked.
SwfObject& SWFGraphicsPort::NextObject(SwfCharacter& character) {
  SwfObject& object = character.NewObject();
  object.SetDepth(NextDepth());
  return object;
}

void SWFGraphicsPort::ShowOnCurrentFrame(SwfObject& object, const PlacementOptions& options) {
  SwfFrame& frame = current_frame();
  // Memory is found before the object is shown. Afterwards Heard cannot fail, and no layer misses
  // an object that is already on the frame.
  for (ClippingLayer* layer = clipping_layer_; layer; layer = layer->outer_) layer->MakeRoom(frame);
  const PlaceObjectTag& placement = frame.Show(object, options);
  for (ClippingLayer* layer = clipping_layer_; layer; layer = layer->outer_) layer->Heard(frame, placement);
}

void SWFGraphicsPort::PlaceWithBlendMode(SwfObject& object, const Blending& blending) {
  // A mode without a name goes straight into the placement. A named one needs a movie clip around
  // the object, since the name is given to the clip's instance.
  if (!blending.name) return ShowOnCurrentFrame(object, {blending.mode});

  Draft draft(characters().NewMovieClip());
  draft->NewFrame().Show(object);
  SwfMovieClip& wrapper = draft.Finish();
  // The wrapper takes a depth of its own, besides the one that the object has already: that is why
  // AppendPendingFill requires two for a named blending.
  SwfObject& wrapped = NextObject(wrapper);
  wrapped.SetName(NameForBlending(wrapper, blending));
  ShowOnCurrentFrame(wrapped, {SwfBlendMode::Layer});
}

std::string SWFGraphicsPort::NameForBlending(SwfMovieClip& clip, const Blending& blending) {
  if (!blending.name) return {};
  if (!symbol_context_) return blending.name;
  clip.MarkExposed();
  // The callback below runs code of the host. While the flag is set, WithPort refuses procedures
  // that draw or change the state, and restoring the former value keeps it right for nested calls.
  const ScopeExit done([&, was_naming = std::exchange(is_naming_, true)] { is_naming_ = was_naming; });
  const auto name = symbol_context_.GetNameForBlendmodeSymbol(CVantleMovieClip(HandleOf(clip)), blending.named_mode);
  // If the symbol context gives no name, the default name of the blending is used.
  return name ? name->c_str() : blending.name;
}

void SWFGraphicsPort::AppendPendingFill(PendingFill entry) {
  const Blending blending = BlendingOr(group_blend_mode_);
  // The whole batch becomes one object with one blending, so a change of blending has to start a
  // new batch.
  if (consolidation_disabled_ || pending_.full() || blending != pending_blending_) FlushPendingFills();
  RequireDepths(blending.name ? 2 : 1);  // Now, so that it is the drawing call that fails and not the flush.
  pending_.Append(std::move(entry));
  pending_blending_ = blending;
}

void SWFGraphicsPort::FlushPendingFills() {
  // A callback during the flush may lead back here; the flag makes that inner call return at once,
  // so the same entries are not drawn twice. With nothing pending the flag is not touched.
  if (pending_.empty() || std::exchange(is_flushing_, true)) return;
  const ScopeExit done([&] { is_flushing_ = false; });
  try {
    Draft shape(characters().NewShape());
    pending_.DrawOn(*shape);
    PlaceWithBlendMode(NextObject(shape.Finish()), pending_blending_);
  } catch (const VarnException&) {
    // An exception of another kind leaves the entries waiting for the next flush.
    pending_.Clear();  // The movie has no room for them, and would not have at another try.
    throw;
  }
  pending_.Clear();
}

SWFGraphicsPort::ClippingLayer::ClippingLayer(SWFGraphicsPort& port, const CQuorPath& path, FloatPoint origin)
    : port_(port), frame_(port.current_frame()), outer_(port.clipping_layer_) {
  // What was drawn before the layer must lie below it, outside the clip.
  port.FlushPendingFills();
  // One depth for the clipping shape and one for at least one object under it.
  port.RequireDepths(2);
  const CQuorPath area = path.Optimize();
  Draft shape(port.characters().NewClippingShape());
  // The outline is stored relative to the origin and the object is moved back by it: with an
  // origin of (100, 50) the point (120, 60) is stored as (20, 10).
  ReplayPathToShape(AreEqual(origin, {}) ? area : area.Transform(TranslationMatrix(-origin.x, -origin.y)), *shape);
  SwfObject& object = port.NextObject(shape.Finish());
  object.Translate(origin.x, origin.y);
  tag_ = &frame_.ShowClippingObject(object);
  // Comes last, so that a constructor which throws leaves the port with its former layer.
  port.clipping_layer_ = this;
}

void SWFGraphicsPort::ClippingLayer::MakeRoom(const SwfFrame& frame) {
  // Grows to at least twice the size plus one, 1, 3, 7 and so on, which also works from empty.
  // Objects on other frames are not counted.
  if (&frame == &frame_ && clipped_.size() == clipped_.capacity()) clipped_.reserve(2 * clipped_.size() + 1);
}

void SWFGraphicsPort::ClippingLayer::Heard(const SwfFrame& frame, const PlaceObjectTag& placement) noexcept {
  if (&frame == &frame_) clipped_.push_back(&placement);  // Into the room made for it.
}

/// The deepest object that the port placed under the layer, but no further than the nearest depth that holds anything
/// else: a layer clips every depth up to its end.
uint16_t SWFGraphicsPort::ClippingLayer::End() {
  std::ranges::sort(clipped_, {}, &PlaceObjectTag::depth);
  uint16_t end = tag_->depth;
  for (const PlaceObjectTag* placement : clipped_) {
    if (placement->depth <= end) continue;
    // With the layer at 5 and the port's objects at 6, 7 and 9, the end is 9 if depth 8 is empty,
    // and 7 if something else holds it.
    for (uint32_t depth = end + 1; depth < placement->depth; ++depth) {
      if (frame_.HolderOf(static_cast<uint16_t>(depth))) return end;
    }
    // The depth may since have passed to another placement, and the layer must not reach that one.
    if (frame_.HolderOf(placement->depth) != placement) return end;
    end = placement->depth;
  }
  return end;
}

SWFGraphicsPort::ClippingLayer::~ClippingLayer() {
  // Layers nest, so they have to end in the reverse order of their making. The end of the clip is
  // known only now, when all objects under it have been placed.
  port_.clipping_layer_ = outer_;
  tag_->clip_depth = End();
}

}  // namespace vantle
