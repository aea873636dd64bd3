/*
 * Keeps, for each depth, the placements and removals recorded on it, and answers what a depth
 * holds at a frame and what comes next. Record adds an event under a running order number, which
 * ranks events of one frame. A history keeps its first event inline and moves to sorted containers
 * when a second arrives. Depths are found through an open-addressed table, whose slots hold a
 * history's index plus one, with 0 for a free slot.
 */
#include "movie/depth_ledger.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>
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
  // Takes the product's top bits, so slot_count must be a power of two and more than 1, or the
  // shift would be by 32. With 4 slots, depths 1, 2, 3 and 4 go to 2, 0, 3 and 1.
  return static_cast<size_t>((static_cast<uint32_t>(depth) * kGoldenRatio) >> (32 - bits));
}

}  // namespace

const DepthLedger::Event* DepthLedger::History::LastPlacementUpTo(uint32_t frame) const {
  if (!changes) return only.placement && only.frame <= frame ? &only : nullptr;
  const auto after = changes->placements.upper_bound(frame);
  // The step back lands on the last placement recorded in the latest frame up to the given one.
  return after == changes->placements.begin() ? nullptr : &std::prev(after)->second;
}

const DepthLedger::Event* DepthLedger::History::FirstPlacementAfter(uint32_t frame) const {
  if (!changes) return only.placement && only.frame > frame ? &only : nullptr;
  const auto after = changes->placements.upper_bound(frame);
  return after == changes->placements.end() ? nullptr : &after->second;
}

std::optional<std::pair<uint32_t, uint64_t>> DepthLedger::History::FirstRemovalAfter(uint16_t character_id,
                                                                                     uint32_t frame,
                                                                                     uint64_t order) const {
  const auto is_after = [&](uint32_t other_frame, uint64_t other_order) {
    return other_frame > frame || (other_frame == frame && other_order > order);
  };
  if (!changes) {
    if (only.placement || only.character_id != character_id || !is_after(only.frame, only.order)) return std::nullopt;
    return std::pair(only.frame, only.order);
  }
  const auto found = changes->removals.upper_bound({character_id, frame, order});
  // The tuples sort by character first, so the next one may already belong to another character.
  if (found == changes->removals.end() || std::get<0>(*found) != character_id) return std::nullopt;
  return std::pair(std::get<1>(*found), std::get<2>(*found));
}

void DepthLedger::History::Add(const Event& event) {
  if (!changes) {
    // Built aside, so that a failed allocation here leaves the history as it was.
    auto made = std::make_unique<Changes>();
    // The change recorded first goes before those of its frame that come now.
    if (only.placement) {
      made->placements.emplace(only.frame, only);
    } else {
      made->removals.emplace(only.character_id, only.frame, only.order);
    }
    changes = std::move(made);
  }
  if (event.placement) {
    changes->placements.emplace(event.frame, event);  // After those of its frame.
  } else {
    changes->removals.emplace(event.character_id, event.frame, event.order);
  }
}

size_t DepthLedger::SlotFor(uint16_t depth) const {
  // Probing ends because Reserve keeps at least half of the slots free; the table must not be
  // empty.
  size_t slot = SlotOf(depth, slots_.size());
  while (slots_[slot] != 0 && histories_[slots_[slot] - 1].depth != depth) slot = (slot + 1) & (slots_.size() - 1);
  return slot;
}

const DepthLedger::History* DepthLedger::Find(uint16_t depth) const {
  if (slots_.empty()) return nullptr;
  const uint32_t index = slots_[SlotFor(depth)];
  return index == 0 ? nullptr : &histories_[index - 1];
}

std::optional<DepthLedger::Holder> DepthLedger::HolderAt(uint16_t depth, uint32_t frame) const {
  const History* history = Find(depth);
  const Event* placed = history ? history->LastPlacementUpTo(frame) : nullptr;
  if (!placed) return std::nullopt;
  const auto removed = history->FirstRemovalAfter(placed->character_id, placed->frame, placed->order);
  // A character placed at frame 2 and removed at frame 6 still holds the depth at 5 but not at 6.
  // A removal of another character does not count.
  if (removed && removed->first <= frame) return std::nullopt;
  return Holder{placed->placement, placed->frame, placed->character_id};
}

std::optional<DepthLedger::Next> DepthLedger::NextMetBy(uint16_t depth, uint32_t frame, uint16_t character_id) const {
  const History* history = Find(depth);
  const Event* next = history ? history->FirstPlacementAfter(frame) : nullptr;
  if (!next) return std::nullopt;
  // After everything that the frame holds now.
  const auto removed = history->FirstRemovalAfter(character_id, frame, std::numeric_limits<uint64_t>::max());
  // Pairs compare by frame and then by order, so a removal recorded before the placement in the
  // same frame also clears the depth first.
  if (removed && *removed < std::pair(next->frame, next->order)) return std::nullopt;
  return Next{next->character_id, next->may_take_over};
}

void DepthLedger::Reserve() {
  if (histories_.size() == histories_.capacity()) histories_.reserve(std::max(kFirstDepths, 2 * histories_.size()));
  // Four slots serve two depths; a third makes 2 * 3 > 4 and doubles the table.
  if (2 * (histories_.size() + 1) <= slots_.size()) return;

  slots_.assign(std::max(kFirstSlots, 2 * slots_.size()), 0);
  for (uint32_t index = 0; index < histories_.size(); ++index) slots_[SlotFor(histories_[index].depth)] = index + 1;
}

void DepthLedger::Record(uint16_t depth, const Event& event) {
  if (const History* found = Find(depth)) {
    const_cast<History*>(found)->Add(event);  // NOLINT: the same history, of this mutable ledger.
  } else {
    // Both allocations come before the new history goes in, and the slot is looked up afterwards,
    // since growth rearranges the slots.
    Reserve();
    const size_t slot = SlotFor(depth);
    histories_.push_back({depth, event, nullptr});  // Into the room reserved for it.
    slots_[slot] = static_cast<uint32_t>(histories_.size());
  }
  ++next_order_;
}

void DepthLedger::RecordPlacement(uint16_t depth, uint32_t frame, PlaceObjectTag* placement, uint16_t character_id,
                                  bool may_take_over) {
  Record(depth, {frame, next_order_, character_id, may_take_over, placement});
}

void DepthLedger::RecordRemoval(uint16_t depth, uint32_t frame, uint16_t character_id) {
  Record(depth, {frame, next_order_, character_id, false, nullptr});
}

}  // namespace vantle
