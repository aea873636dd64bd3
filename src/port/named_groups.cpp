// The groups that steer the port by their names.

#include <cmath>
#include <memory>

#include "binder/checked.h"
#include "hostclients/quor_port.h"
#include "movie/swf/numbers.h"
#include "port/graphics_port.h"
#include "port/port_handle.h"

namespace vantle {
namespace {

/// Borrowed from the dictionary.
void* EntryOf(LigoContainer* dictionary, const char* key) {
  return CConstCorvelDictionary(ContainerRef::Retain(dictionary)).Get(CLigoStringAtom(key));
}

/// Towards zero. A number that SWF has no mode for, or that is not a number, is the normal mode.
SwfBlendMode ToSwfBlendMode(double number) {
  const double mode = std::trunc(number);
  if (!(mode >= 0 && mode <= static_cast<double>(SwfBlendMode::HardLight))) return SwfBlendMode::None;
  return static_cast<SwfBlendMode>(static_cast<uint8_t>(mode));
}

}  // namespace

void SWFGraphicsPort::BeginGroup(const CLigoStringAtom& name, LigoContainer* dictionary) {
  if (name.view() == VANTLE_GROUP_BLEND_MODE) {
    const CNoxObject mode(RetainRequired(static_cast<LigoContainer*>(EntryOf(dictionary, "mode"))));
    if (const std::optional<double> number = mode.GetNumber()) SetGroupBlendMode(ToSwfBlendMode(*number));
  } else if (name.view() == VANTLE_GROUP_FILTER_ATTRIBUTES) {
    // The group opens even when its graphic fails, so that its end still pairs with it.
    filter_saves_.reserve(filter_saves_.size() + 1);
    try {
      DrawFilterGraphic(Required(static_cast<QuorFilterRecord*>(EntryOf(dictionary, "Filter"))).graphic);
    } catch (...) {
      OpenFilterGroup();
      throw;
    }
    OpenFilterGroup();
  } else if (name.view() == VANTLE_GROUP_NO_CONSOLIDATION) {
    consolidation_disabled_ = true;
  }
}

void SWFGraphicsPort::EndGroup(const CLigoStringAtom& name) {
  if (name.view() == VANTLE_GROUP_BLEND_MODE) {
    SetGroupBlendMode(SwfBlendMode::None);
  } else if (name.view() == VANTLE_GROUP_FILTER_ATTRIBUTES && !filter_saves_.empty()) {
    // Under the depth lock, such a group's clipping layer and object would share a depth.
    if (!groups_.empty() && groups_.back().open_filters >= filter_saves_.size()) {
      throw VarnException(kFilterGroupEndsAcrossGroup);
    }
    const size_t level = filter_saves_.back();
    filter_saves_.pop_back();
    UnlockDepth();
    if (level != 0) GRestore();  // One level, as any end of a group; none when the host has restored the group's own.
  } else if (name.view() == VANTLE_GROUP_NO_CONSOLIDATION) {
    consolidation_disabled_ = false;
  }
}

void SWFGraphicsPort::OpenFilterGroup() {
  filter_saves_.push_back(0);  // Into the room reserved for it.
  depth_locked_ = true;
  GSave();
  filter_saves_.back() = gstates_.GetLevel();
}

void SWFGraphicsPort::ForgetRestoredFilterSaves() noexcept {
  for (size_t& level : filter_saves_) {
    if (level > gstates_.GetLevel()) level = 0;
  }
}

void SWFGraphicsPort::SetGroupBlendMode(SwfBlendMode mode) {
  group_blend_mode_ = mode;
  FlushPendingFills();  // They keep the mode that they were drawn in.
}

void SWFGraphicsPort::DrawFilterGraphic(LigoContainer* graphic) {
  // The second port is made as the port interface makes one, and so not once the host has withdrawn that.
  Require<QuorSWFNewPortInterface>();
  FlushPendingFills();
  Draft clip(characters().NewMovieClip());
  clip->MarkExposed();
  {
    const PortTarget target = {target_.width,    target_.height,       target_.version,
                               clip->NewFrame(), target_.parent_frame, target_.animation};
    const CQuorPort handle(NewPortContainer(std::make_unique<SWFGraphicsPort>(target, symbol_context_)));
    const CQuorGraphixPort graphix{CQuorGStatePort(handle)};
    handle.Concat(state().GetMatrix());
    graphix.DrawGraphic(graphic);

    SWFGraphicsPort& child = PortFromHandle(handle.handle());
    if (child.HasError()) throw CLigoError(child.GetLigoError());
    child.FlushPendingFills();
  }
  PlaceWithBlendMode(NextObject(clip.Finish()), BlendingOr(SwfBlendMode::None));
}

}  // namespace vantle
