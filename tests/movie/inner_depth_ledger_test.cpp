#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "movie/depth_ledger.h"
#include "tests/support/fixture.h"

namespace test {
namespace {

using vantle::DepthLedger;
using Change = DepthLedger::Change;

/// What a timeline holds, worked out the slow way: every change in the order it stands in the movie.
class NaiveLedger {
 public:
  struct Event {
    uint16_t depth;
    uint32_t frame;
    Change change;
    vantle::PlaceObjectTag* placement;
    uint16_t character;
  };

  void Record(uint16_t depth, uint32_t frame, Change change, vantle::PlaceObjectTag* placement, uint16_t character) {
    // After every change of the same frame, as a frame's tags are appended.
    const auto after = std::ranges::upper_bound(changes_, frame, {}, &Event::frame);
    const auto added = changes_.insert(after, {depth, frame, change, placement, character});
    if (change != Change::Remove) return;
    const auto next = std::find_if(added + 1, changes_.end(), [&](const Event& event) {
      return event.depth == depth && event.change != Change::Update;
    });
    if (next != changes_.end() && next->change == Change::Replace) next->change = Change::Place;
  }

  std::optional<DepthLedger::Holder> HolderAt(uint16_t depth, uint32_t frame) const {
    std::optional<DepthLedger::Holder> holder;
    for (const Event& event : changes_) {
      if (event.frame > frame) break;
      if (event.depth != depth || event.change == Change::Update) continue;
      holder = event.change == Change::Remove
                   ? std::nullopt
                   : std::optional(DepthLedger::Holder{event.placement, event.frame, event.character});
    }
    return holder;
  }

  /// With updates, or without.
  const Event* FirstAfter(uint16_t depth, uint32_t frame, bool updates) const {
    const auto later = std::ranges::find_if(changes_, [&](const Event& event) {
      return event.frame > frame && event.depth == depth && (updates || event.change != Change::Update);
    });
    return later == changes_.end() ? nullptr : &*later;
  }

 private:
  std::vector<Event> changes_;
};

TEST(DepthLedgerTest, AnswersAsATimelineReadInOrderWould) {
  // Depths that follow each other, and depths a power of two apart, which a poor hash would pile onto one slot.
  std::vector<uint16_t> depths;
  for (uint16_t depth = 1; depth <= 40; ++depth) depths.push_back(depth);
  for (uint32_t depth = 1024; depth <= 65535; depth += 1024) depths.push_back(static_cast<uint16_t>(depth));
  depths.push_back(65535);
  constexpr uint32_t kFrames = 12;

  std::mt19937 random(7);
  DepthLedger ledger;
  NaiveLedger naive;
  std::vector<int> placements(4000);  // Stand-ins: only their addresses are compared.
  for (int& placement : placements) {
    const uint16_t depth = depths[random() % depths.size()];
    const auto frame = static_cast<uint32_t>(random() % kFrames);  // Frames are drawn on in any order.
    auto change = static_cast<Change>(random() % 4);
    // As a frame does: an object is updated only where one stands.
    if (change == Change::Update && !naive.HolderAt(depth, frame)) change = Change::Remove;
    const auto character = static_cast<uint16_t>(random() % 3);
    auto* tag = reinterpret_cast<vantle::PlaceObjectTag*>(&placement);  // NOLINT: never read.
    auto* placed_anew = ledger.Record(depth, frame, change, tag, character);
    const NaiveLedger::Event* next = naive.FirstAfter(depth, frame, false);
    const bool takes_over = change == Change::Remove && next && next->change == Change::Replace;
    EXPECT_EQ(placed_anew, takes_over ? next->placement : nullptr);
    naive.Record(depth, frame, change, tag, character);
  }

  for (const uint16_t depth : depths) {
    for (uint32_t frame = 0; frame < kFrames + 1; ++frame) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << ", frame " << frame);
      const auto holder = ledger.HolderAt(depth, frame);
      const auto expected = naive.HolderAt(depth, frame);
      ASSERT_EQ(holder.has_value(), expected.has_value());
      if (holder) {
        EXPECT_EQ(holder->placement, expected->placement);
        EXPECT_EQ(holder->frame, expected->frame);
        EXPECT_EQ(holder->character_id, expected->character_id);
      }
      const auto next = ledger.NextChangeAfter(depth, frame);
      const NaiveLedger::Event* expected_next = naive.FirstAfter(depth, frame, false);
      ASSERT_EQ(next.has_value(), expected_next != nullptr);
      if (next) {
        EXPECT_EQ(next->change, expected_next->change);
        EXPECT_EQ(next->character_id, expected_next->character);
      }
      const NaiveLedger::Event* first = naive.FirstAfter(depth, frame, true);
      EXPECT_EQ(ledger.IsUpdatedAfter(depth, frame), first && first->change == Change::Update);
    }
  }
  EXPECT_FALSE(ledger.HolderAt(2000, 0));
  EXPECT_FALSE(ledger.NextChangeAfter(2000, 0));
  EXPECT_FALSE(ledger.IsUpdatedAfter(2000, 0));
}

}  // namespace
}  // namespace test
