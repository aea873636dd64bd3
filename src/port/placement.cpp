// The last step of all drawing: depths, clipping layers, blend modes, and the flush of the pending fills.

#include <algorithm>
#include <utility>

#include "binder/scope_exit.h"
#include "movie/procs/handles.h"
#include "port/graphics_port.h"
#include "port/shape_drawing.h"

namespace vantle {

SwfShapeFactory& SWFGraphicsPort::characters() const {
  if (target_.parent_frame) return *target_.parent_frame;
  return target_.animation;
}

SwfFrame& SWFGraphicsPort::GetCurrentFrame() {
  if (!groups_.empty()) groups_.back().clip->MarkExposed();
  return current_frame();
}

void SWFGraphicsPort::RequireDepths(uint32_t count) const {
  if (next_depth_ + count - 1 > UINT16_MAX) throw VarnException("Invalid Depth");
}

uint16_t SWFGraphicsPort::NextDepth() {
  RequireDepths(1);
  if (!depth_locked_) return static_cast<uint16_t>(next_depth_++);
  locked_depth_taken_ = true;
  return static_cast<uint16_t>(next_depth_);
}

void SWFGraphicsPort::UnlockDepth() noexcept {
  depth_locked_ = false;
  if (std::exchange(locked_depth_taken_, false)) ++next_depth_;  // What took the locked depth keeps it.
}

uint16_t SWFGraphicsPort::GetCurrentDepth() {
  FlushPendingFills();
  return static_cast<uint16_t>(next_depth_);
}

void SWFGraphicsPort::SetCurrentDepth(uint16_t depth) {
  FlushPendingFills();
  next_depth_ = depth;
  locked_depth_taken_ = false;
}

Blending SWFGraphicsPort::BlendingOr(SwfBlendMode mode) {
  return mode != SwfBlendMode::None ? Blending{mode} : Blending::ForHostMode(state().blend_mode);
}

SwfObject& SWFGraphicsPort::NextObject(SwfCharacter& character) {
  SwfObject& object = character.NewObject();
  object.SetDepth(NextDepth());
  return object;
}

void SWFGraphicsPort::PlaceWithBlendMode(SwfObject& object, const Blending& blending) {
  if (!blending.name) return current_frame().Show(object, {blending.mode});

  Draft draft(characters().NewMovieClip());
  draft->NewFrame().Show(object);
  SwfMovieClip& wrapper = draft.Finish();
  SwfObject& wrapped = NextObject(wrapper);
  wrapped.SetName(NameForBlending(wrapper, blending));
  current_frame().Show(wrapped, {SwfBlendMode::Layer});
}

std::string SWFGraphicsPort::NameForBlending(SwfMovieClip& clip, const Blending& blending) {
  if (!blending.name) return {};
  if (!symbol_context_) return blending.name;
  clip.MarkExposed();
  const ScopeExit done([&, was_naming = std::exchange(is_naming_, true)] { is_naming_ = was_naming; });
  const auto name = symbol_context_.GetNameForBlendmodeSymbol(CVantleMovieClip(HandleOf(clip)), blending.named_mode);
  return name ? name->c_str() : blending.name;
}

void SWFGraphicsPort::AppendPendingFill(PendingFill entry) {
  const Blending blending = BlendingOr(group_blend_mode_);
  if (consolidation_disabled_ || pending_.full() || blending != pending_blending_) FlushPendingFills();
  RequireDepths(blending.name ? 2 : 1);  // Now, so that it is the drawing call that fails and not the flush.
  pending_.Append(std::move(entry));
  pending_blending_ = blending;
}

void SWFGraphicsPort::FlushPendingFills() {
  if (pending_.empty() || std::exchange(is_flushing_, true)) return;
  const ScopeExit done([&] { is_flushing_ = false; });
  try {
    Draft shape(characters().NewShape());
    pending_.DrawOn(*shape);
    PlaceWithBlendMode(NextObject(shape.Finish()), pending_blending_);
  } catch (const VarnException&) {
    pending_.Clear();  // The movie has no room for them, and would not have at another try.
    throw;
  }
  pending_.Clear();
}

SWFGraphicsPort::ClippingLayer::ClippingLayer(SWFGraphicsPort& port, const CQuorPath& path, FloatPoint origin)
    : frame_(port.current_frame()) {
  port.FlushPendingFills();
  port.RequireDepths(2);
  const CQuorPath area = path.Optimize();
  Draft shape(port.characters().NewClippingShape());
  ReplayPathToShape(AreEqual(origin, {}) ? area : area.Transform(TranslationMatrix(-origin.x, -origin.y)), *shape);
  SwfObject& object = port.NextObject(shape.Finish());
  object.Translate(origin.x, origin.y);
  tag_ = &frame_.ShowClippingObject(object);
}

SWFGraphicsPort::ClippingLayer::~ClippingLayer() { tag_->clip_depth = frame_.DeepestDepthAfter(*tag_); }

}  // namespace vantle
