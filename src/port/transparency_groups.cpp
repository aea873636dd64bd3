// A transparency group becomes a movie clip of one frame.

#include <algorithm>
#include <span>
#include <vector>

#include "binder/scope_exit.h"
#include "movie/swf/numbers.h"
#include "port/graphics_port.h"

namespace vantle {
namespace {

bool Overlap(const FloatRect& r, const FloatRect& s) {
  return std::max(r.x0, s.x0) < std::min(r.x1, s.x1) && std::max(r.y0, s.y0) < std::min(r.y1, s.y1);
}

/// For each rectangle, the indices of the later ones that overlap it, ascending. A sweep from the left spares comparing
/// every pair.
std::vector<std::vector<size_t>> LaterOverlaps(std::span<const FloatRect> bounds) {
  std::vector<size_t> from_left;
  for (size_t i = 0; i < bounds.size(); ++i) {
    if (bounds[i].x0 < bounds[i].x1) from_left.push_back(i);
  }
  std::ranges::sort(from_left, {}, [&](size_t i) { return bounds[i].x0; });

  std::vector<std::vector<size_t>> overlaps(bounds.size());
  for (auto left = from_left.begin(); left != from_left.end(); ++left) {
    for (auto right = left + 1; right != from_left.end() && bounds[*right].x0 < bounds[*left].x1; ++right) {
      if (Overlap(bounds[*left], bounds[*right])) overlaps[std::min(*left, *right)].push_back(std::max(*left, *right));
    }
  }
  for (std::vector<size_t>& later : overlaps) std::ranges::sort(later);
  return overlaps;
}

/// Gives a group's object its alpha, and answers the mode to place it with. Alpha has to apply to the group as a whole,
/// which takes a layer.
SwfBlendMode Composite(SwfObject& object, float alpha, bool layer, SwfBlendMode mode) {
  if (alpha < 1) object.SetColorMultiply({1, 1, 1, alpha});
  return mode == SwfBlendMode::None && (layer || alpha < 1) ? SwfBlendMode::Layer : mode;
}

}  // namespace

void SWFGraphicsPort::StartTransparencyGroup(const FloatRect& bounds, bool layer, bool knockout) {
  if (HasError()) return;
  FlushPendingFills();
  for (const float edge : {bounds.x0, bounds.y0, bounds.x1, bounds.y1}) RequireFinite(edge);
  CQuorPath area = PathBuilder(Normalized(bounds)).NewQuorPath();
  if (state().clip) area = area.Intersect(state().clip.Transform(InvertMatrix(state().GetMatrix())));

  Draft clip(characters().NewMovieClip());
  SwfFrame& frame = clip->NewFrame();
  const size_t level = gstates_.GetLevel();
  gstates_.GSave();
  ScopeExit restore([&] { gstates_.GRestore(); });
  groups_.push_back(
      {std::move(clip), frame, std::move(area), layer, knockout, depth_locked_, level, filter_saves_.size(), {}});
  restore.Dismiss();

  // The group's own alpha, blend mode and soft mask stay behind in the saved state, until it ends.
  state().alpha = 1;
  state().blend_mode = kQuorBlendNormal;
  state().NewPath();
  SetAlphaServer({});
}

void SWFGraphicsPort::EndTransparencyGroup() {
  if (HasError()) return;
  if (groups_.empty()) throw VarnException("no transparency group is open");
  if (filter_saves_.size() > groups_.back().open_filters) throw VarnException(kGroupEndsAcrossFilterGroup);
  CloseGroup();
}

/// The group is closed even if this fails, so that the port and its host go on agreeing about what is open.
void SWFGraphicsPort::CloseGroup() {
  ScopeExit abandon([&] {
    pending_.Clear();
    groups_.pop_back();
  });
  while (gstates_.GetLevel() > groups_.back().outer_level) gstates_.GRestore();
  ForgetRestoredFilterSaves();
  FlushPendingFills();
  TransparencyGroup group = std::move(groups_.back());
  abandon.Dismiss();
  groups_.pop_back();
  if (group.is_swallowed) return;

  PlaceRecords(group);
  const PaintServer& mask = state().alpha_server;
  const bool is_masked = static_cast<bool>(mask.paint);
  // A masked group's alpha goes into its mask. On the group's object, a player that passes an alpha down to every shape
  // would apply it to the mask as well, and so twice. A knockout's child keeps it, since it also erases with its mask.
  const bool is_knocked_out = !groups_.empty() && groups_.back().knockout;
  const bool is_alpha_in_mask = is_masked && !mask.kind && !is_knocked_out;
  SwfMovieClip& clip = is_masked ? WrapMaskedGroup(group, is_alpha_in_mask ? state().alpha : 1) : group.clip.Finish();
  const Blending blending = Blending::ForHostMode(state().blend_mode);
  ScopeExit discard([&] { clip.Discard(); });
  std::string name = NameForBlending(clip, blending);
  if (!is_masked && group.frame.empty() && clip.IsNewestCharacter()) return;
  discard.Dismiss();

  if (!is_knocked_out) {
    return PlaceGroup(group, clip, blending.mode, std::move(name), is_alpha_in_mask || mask.kind ? 1 : state().alpha);
  }
  if (!group.frame.empty()) {
    groups_.back().records.push_back(
        {&clip, group.layer, state().alpha, blending.mode, NextDepth(), std::move(group.bounds)});
  }
}

void SWFGraphicsPort::PlaceRecords(const TransparencyGroup& group) {
  std::vector<FloatRect> bounds;
  bounds.reserve(group.records.size());
  for (const TransparencyGroupRecord& record : group.records) bounds.push_back(record.bounds.GetBoundingBox());
  const std::vector<std::vector<size_t>> overlaps = LaterOverlaps(bounds);

  for (size_t i = 0; i < group.records.size(); ++i) {
    const TransparencyGroupRecord& record = group.records[i];
    std::vector<SwfMovieClip*> erasers;
    erasers.reserve(overlaps[i].size());
    for (const size_t later : overlaps[i]) erasers.push_back(group.records[later].clip);
    SwfObject& object = (erasers.empty() ? *record.clip : KnockOut(*record.clip, erasers)).NewObject();
    object.SetDepth(record.depth);
    group.frame.Show(object, {Composite(object, record.alpha, record.layer, record.blend), !erasers.empty()});
  }
}

SwfMovieClip& SWFGraphicsPort::KnockOut(SwfMovieClip& clip, std::span<SwfMovieClip* const> erasers) {
  Draft knocked_out(characters().NewMovieClip());
  SwfFrame& frame = knocked_out->NewFrame();
  uint32_t depth = 0;
  const auto show = [&](SwfMovieClip& part, SwfBlendMode mode) {
    SwfObject& object = part.NewObject();
    object.SetDepth(++depth);
    frame.Show(object, {mode});
  };
  show(clip, SwfBlendMode::None);
  for (SwfMovieClip* eraser : erasers) show(*eraser, SwfBlendMode::Erase);
  return knocked_out.Finish();
}

/// The mask acts on the nearest layer around it, so the group becomes one, in a clip that stands for it from here on.
SwfMovieClip& SWFGraphicsPort::WrapMaskedGroup(TransparencyGroup& group, float opacity) {
  RasterizeSoftMask(group, opacity);
  SwfObject& masked = NextObject(group.clip.Finish());
  Draft wrapper(characters().NewMovieClip());
  wrapper->NewFrame().Show(masked, {.blend_mode = SwfBlendMode::Layer, .neutral_filter = true});
  return wrapper.Finish();
}

void SWFGraphicsPort::PlaceGroup(const TransparencyGroup& group, SwfMovieClip& clip, SwfBlendMode mode,
                                 std::string name, float alpha) {
  const ClippingLayer layer(*this, group.bounds.Transform(state().GetMatrix()));
  SwfObject& object = NextObject(clip);
  object.SetName(std::move(name));
  ShowOnCurrentFrame(object, {Composite(object, alpha, group.layer, mode)});
}

}  // namespace vantle
