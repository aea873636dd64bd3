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
  void Record(uint16_t depth, uint32_t frame, Change change, const vantle::PlaceObjectTag* placement) {
    // After every change of the same frame, as a frame's tags are appended.
    const auto after = std::ranges::upper_bound(changes_, frame, {}, &Event::frame);
    changes_.insert(after, {depth, frame, change, placement});
  }

  std::optional<DepthLedger::Holder> HolderAt(uint16_t depth, uint32_t frame) const {
    std::optional<DepthLedger::Holder> holder;
    for (const Event& event : changes_) {
      if (event.frame > frame) break;
      if (event.depth != depth) continue;
      holder = event.change == Change::Remove ? std::nullopt
                                              : std::optional(DepthLedger::Holder{event.placement, event.frame});
    }
    return holder;
  }

  bool IsPlacedAfter(uint16_t depth, uint32_t frame) const {
    const auto later =
        std::ranges::find_if(changes_, [&](const Event& event) { return event.frame > frame && event.depth == depth; });
    return later != changes_.end() && later->change == Change::Place;
  }

 private:
  struct Event {
    uint16_t depth;
    uint32_t frame;
    Change change;
    const vantle::PlaceObjectTag* placement;
  };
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
    const auto change = static_cast<Change>(random() % 3);
    const auto* tag = reinterpret_cast<const vantle::PlaceObjectTag*>(&placement);  // NOLINT: never read.
    ledger.Record(depth, frame, change, tag);
    naive.Record(depth, frame, change, tag);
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
      }
      EXPECT_EQ(ledger.IsPlacedAfter(depth, frame), naive.IsPlacedAfter(depth, frame));
    }
  }
  EXPECT_FALSE(ledger.HolderAt(2000, 0));
  EXPECT_FALSE(ledger.IsPlacedAfter(2000, 0));
}

}  // namespace
}  // namespace test
