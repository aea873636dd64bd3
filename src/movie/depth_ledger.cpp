#include "movie/depth_ledger.h"

#include <algorithm>
#include <bit>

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

size_t DepthLedger::History::CountUpTo(uint32_t frame) const {
  if (first.frame > frame) return 0;
  return 1 + static_cast<size_t>(std::ranges::upper_bound(later, frame, {}, &Event::frame) - later.begin());
}

void DepthLedger::History::Insert(size_t position, const Event& event) {
  if (position > 0) {
    later.insert(later.begin() + static_cast<std::ptrdiff_t>(position - 1), event);
    return;
  }
  later.insert(later.begin(), first);
  first = event;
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

std::optional<DepthLedger::Holder> DepthLedger::HolderAt(uint16_t depth, uint32_t frame) const {
  const History* history = Find(depth);
  const size_t count = history ? history->CountUpTo(frame) : 0;
  if (count == 0) return std::nullopt;
  const Event& last = (*history)[count - 1];
  if (last.change == Change::Remove) return std::nullopt;
  return Holder{last.placement, last.frame};
}

bool DepthLedger::IsPlacedAfter(uint16_t depth, uint32_t frame) const {
  const History* history = Find(depth);
  if (!history) return false;
  const size_t count = history->CountUpTo(frame);
  return count < history->size() && (*history)[count].change == Change::Place;
}

void DepthLedger::Reserve() {
  if (histories_.size() == histories_.capacity()) histories_.reserve(std::max(kFirstDepths, 2 * histories_.size()));
  if (2 * (histories_.size() + 1) <= slots_.size()) return;

  slots_.assign(std::max(kFirstSlots, 2 * slots_.size()), 0);
  for (uint32_t index = 0; index < histories_.size(); ++index) slots_[SlotFor(histories_[index].depth)] = index + 1;
}

void DepthLedger::Record(uint16_t depth, uint32_t frame, Change change, const PlaceObjectTag* placement) {
  const Event event = {frame, change, placement};
  if (!slots_.empty()) {
    if (const uint32_t index = slots_[SlotFor(depth)]; index != 0) {
      History& history = histories_[index - 1];
      history.Insert(history.CountUpTo(frame), event);
      return;
    }
  }
  Reserve();
  const size_t slot = SlotFor(depth);
  histories_.push_back({depth, event, {}});  // Into the room reserved for it.
  slots_[slot] = static_cast<uint32_t>(histories_.size());
}

}  // namespace vantle
