#include "movie/depth_ledger.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

namespace vantle {
namespace {

// Most timelines are a group's or a blend mode's clip, which holds one or two depths.
constexpr size_t kFirstDepths = 2;
constexpr size_t kFirstSlots = 2 * kFirstDepths;

/// Fibonacci hashing: depths that step by a power of two still spread over the slots.
size_t SlotOf(uint16_t depth, size_t slot_count) {
  constexpr uint32_t kGoldenRatio = 2654435769U;
  const int bits = std::countr_zero(slot_count);
  return static_cast<size_t>((static_cast<uint32_t>(depth) * kGoldenRatio) >> (32 - bits));
}

}  // namespace

const DepthLedger::Event* DepthLedger::History::LastUpTo(uint32_t frame) const {
  if (later && !later->changes.empty()) {
    const auto after = later->changes.upper_bound(frame);
    if (after != later->changes.begin()) return &std::prev(after)->second;
  }
  return first.frame <= frame ? &first : nullptr;
}

const DepthLedger::Event* DepthLedger::History::FirstAfter(uint32_t frame) const {
  if (first.frame > frame) return &first;
  if (!later) return nullptr;
  const auto after = later->changes.upper_bound(frame);
  return after == later->changes.end() ? nullptr : &after->second;
}

DepthLedger::Event* DepthLedger::History::FirstAfter(uint32_t frame) {
  return const_cast<Event*>(std::as_const(*this).FirstAfter(frame));  // NOLINT: the same event, of a mutable history.
}

DepthLedger::Later& DepthLedger::History::MakeLater() {
  if (!later) later = std::make_unique<Later>();
  return *later;
}

void DepthLedger::Insert(History& history, const Event& event) {
  Later& later = history.MakeLater();
  if (event.frame >= history.first.frame) {
    later.changes.emplace(event.frame, event);  // After those of its frame.
    return;
  }
  // The first change goes before the others of its frame.
  later.changes.emplace_hint(later.changes.lower_bound(history.first.frame), history.first.frame, history.first);
  history.first = event;
}

size_t DepthLedger::SlotFor(uint16_t depth) const {
  size_t slot = SlotOf(depth, slots_.size());
  while (slots_[slot] != 0 && histories_[slots_[slot] - 1].depth != depth) slot = (slot + 1) & (slots_.size() - 1);
  return slot;
}

const DepthLedger::History* DepthLedger::Find(uint16_t depth) const {
  if (slots_.empty()) return nullptr;
  const uint32_t index = slots_[SlotFor(depth)];
  return index == 0 ? nullptr : &histories_[index - 1];
}

DepthLedger::History* DepthLedger::Find(uint16_t depth) {
  return const_cast<History*>(std::as_const(*this).Find(depth));  // NOLINT: the same history, of a mutable ledger.
}

std::optional<DepthLedger::Holder> DepthLedger::HolderAt(uint16_t depth, uint32_t frame) const {
  const History* history = Find(depth);
  const Event* last = history ? history->LastUpTo(frame) : nullptr;
  if (!last || last->change == Change::Remove) return std::nullopt;
  return Holder{last->placement, last->frame, last->character_id};
}

std::optional<DepthLedger::Next> DepthLedger::NextChangeAfter(uint16_t depth, uint32_t frame) const {
  const History* history = Find(depth);
  const Event* next = history ? history->FirstAfter(frame) : nullptr;
  if (!next) return std::nullopt;
  return Next{next->change, next->character_id};
}

bool DepthLedger::IsUpdatedAfter(uint16_t depth, uint32_t frame) const {
  const History* history = Find(depth);
  if (!history || !history->later) return false;
  const auto update = history->later->updates.upper_bound(frame);
  if (update == history->later->updates.end()) return false;
  const Event* next = history->FirstAfter(frame);
  const auto [update_frame, update_order] = *update;
  return !next || update_frame < next->frame || (update_frame == next->frame && update_order < next->order);
}

void DepthLedger::Reserve() {
  if (histories_.size() == histories_.capacity()) histories_.reserve(std::max(kFirstDepths, 2 * histories_.size()));
  if (2 * (histories_.size() + 1) <= slots_.size()) return;

  slots_.assign(std::max(kFirstSlots, 2 * slots_.size()), 0);
  for (uint32_t index = 0; index < histories_.size(); ++index) slots_[SlotFor(histories_[index].depth)] = index + 1;
}

PlaceObjectTag* DepthLedger::Record(uint16_t depth, uint32_t frame, Change change, PlaceObjectTag* placement,
                                    uint16_t character_id) {
  const Event event = {frame, change, character_id, next_order_, placement};
  History* history = Find(depth);
  if (!history) {
    Reserve();
    const size_t slot = SlotFor(depth);
    histories_.push_back({depth, event, nullptr});  // Into the room reserved for it.
    slots_[slot] = static_cast<uint32_t>(histories_.size());
    ++next_order_;
    return nullptr;
  }

  if (change == Change::Update) {
    history->MakeLater().updates.emplace(frame, event.order);
  } else {
    Insert(*history, event);
  }
  ++next_order_;
  if (change != Change::Remove) return nullptr;

  // A later frame's object took over from the one removed now: it comes onto a depth that nothing holds.
  Event* next = history->FirstAfter(frame);
  if (!next || next->change != Change::Replace) return nullptr;
  next->change = Change::Place;
  return next->placement;
}

}  // namespace vantle
