#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "movie/depth_ledger.h"
#include "tests/support/fixture.h"

namespace test {
namespace {

using vantle::DepthLedger;

/// What a timeline holds, worked out the slow way: every placement and removal in the order it stands in the movie.
class NaiveLedger {
 public:
  struct Event {
    uint16_t depth;
    uint32_t frame;
    vantle::PlaceObjectTag* placement;  // Null for a removal.
    uint16_t character;
    bool may_take_over;
  };

  void Record(const Event& event) {
    // After every change of the same frame, as a frame's tags are appended.
    changes_.insert(std::ranges::upper_bound(changes_, event.frame, {}, &Event::frame), event);
  }

  /// A player's: a placement takes the depth, and only a removal of its character empties it again.
  std::optional<DepthLedger::Holder> HolderAt(uint16_t depth, uint32_t frame) const {
    std::optional<DepthLedger::Holder> holder;
    for (const Event& event : changes_) {
      if (event.frame > frame) break;
      if (event.depth != depth) continue;
      if (event.placement) {
        holder = DepthLedger::Holder{event.placement, event.frame, event.character};
      } else if (holder && holder->character_id == event.character) {
        holder.reset();
      }
    }
    return holder;
  }

  std::optional<DepthLedger::Next> NextMetBy(uint16_t depth, uint32_t frame, uint16_t character) const {
    for (const Event& event : changes_) {
      if (event.frame <= frame || event.depth != depth) continue;
      if (event.placement) return DepthLedger::Next{event.character, event.may_take_over};
      if (event.character == character) return std::nullopt;
    }
    return std::nullopt;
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
  constexpr uint16_t kCharacters = 3;

  std::mt19937 random(7);
  DepthLedger ledger;
  NaiveLedger naive;
  const auto expect_same = [&](uint16_t depth) {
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
      for (uint16_t character = 0; character < kCharacters; ++character) {
        const auto next = ledger.NextMetBy(depth, frame, character);
        const auto expected_next = naive.NextMetBy(depth, frame, character);
        ASSERT_EQ(next.has_value(), expected_next.has_value()) << "character " << character;
        if (next) {
          EXPECT_EQ(next->character_id, expected_next->character_id);
          EXPECT_EQ(next->may_take_over, expected_next->may_take_over);
        }
      }
    }
  };
  std::vector<int> placements(4000);  // Stand-ins: only their addresses are compared.
  for (int& placement : placements) {
    const NaiveLedger::Event event = {
        .depth = depths[random() % depths.size()],
        .frame = static_cast<uint32_t>(random() % kFrames),  // Frames are drawn on in any order.
        .placement = random() % 2 == 0 ? reinterpret_cast<vantle::PlaceObjectTag*>(&placement) : nullptr,  // NOLINT
        .character = static_cast<uint16_t>(random() % kCharacters),
        .may_take_over = random() % 2 == 0,
    };
    if (event.placement) {
      ledger.RecordPlacement(event.depth, event.frame, event.placement, event.character, event.may_take_over);
    } else {
      ledger.RecordRemoval(event.depth, event.frame, event.character);
    }
    naive.Record(event);
    // Early on, while most depths have changed once or twice.
    if (&placement - placements.data() < 300) expect_same(event.depth);
  }

  for (const uint16_t depth : depths) expect_same(depth);
  EXPECT_FALSE(ledger.HolderAt(2000, 0));
  EXPECT_FALSE(ledger.NextMetBy(2000, 0, 0));
}

}  // namespace
}  // namespace test
