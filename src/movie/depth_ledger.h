#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace vantle {

struct PlaceObjectTag;

/// Which depths of a timeline are held at each of its frames. A player keeps every object until a removal of its
/// character takes it away, drops a new one that comes onto a held depth, and lets a change or a removal act on
/// whatever stands at its depth; so the timeline has to know this to write nothing that a player would take otherwise.
///
/// Only placements and removals are kept: a change of an object never changes what holds a depth. A removal of
/// another character's object than the one that stands there is left out of the movie (`SwfFrameSequence`), and so
/// takes nothing away here either.
///
/// Frames may be drawn on in any order, so each depth keeps its placements sorted by frame, in the order they were
/// made within one, and its removals by character. Most depths change once; they cost no allocation of their own.
/// Beyond that a change or a question costs a logarithm of the depth's changes, wherever it falls.
class DepthLedger {
 public:
  struct Holder {
    PlaceObjectTag* placement;
    uint32_t frame;
    uint16_t character_id;
  };

  /// The first placement after a frame, where nothing between removes what the frame leaves at the depth.
  struct Next {
    uint16_t character_id;
    bool may_take_over;
  };

  /// What holds the depth once the given frame is over, as far as the frame's tags go now.
  std::optional<Holder> HolderAt(uint16_t depth, uint32_t frame) const;

  /// The first placement on a later frame than the given one, unless a removal of the character comes first: what an
  /// object of the character that the frame leaves at the depth would meet.
  std::optional<Next> NextMetBy(uint16_t depth, uint32_t frame, uint16_t character_id) const;

  /// How many depths have changed, and the place of each among them, for a caller that keeps something of each depth.
  size_t depth_count() const { return histories_.size(); }
  /// Of a depth that has changed.
  size_t IndexOf(uint16_t depth) const { return slots_[SlotFor(depth)] - 1; }

  /// Each is recorded after the frame's other changes of the depth. They throw only for want of memory, and then record
  /// nothing.
  void RecordPlacement(uint16_t depth, uint32_t frame, PlaceObjectTag* placement, uint16_t character_id,
                       bool may_take_over);
  void RecordRemoval(uint16_t depth, uint32_t frame, uint16_t character_id);

 private:
  struct Event {
    uint32_t frame;
    uint64_t order;  // Of recording, which within one frame is the order of the frame's tags.
    uint16_t character_id;
    bool may_take_over;
    PlaceObjectTag* placement;  // Null for a removal.
  };

  /// A removal by its character, then where it stands.
  using RemovalKey = std::tuple<uint16_t, uint32_t, uint64_t>;

  /// What a depth has once it has changed more than once.
  struct Changes {
    std::multimap<uint32_t, Event> placements;  // By frame, and within one in the order of recording.
    std::set<RemovalKey> removals;
  };

  /// The changes of one depth: its only one inline, or all of them beside it.
  struct History {
    uint16_t depth;
    Event only;
    std::unique_ptr<Changes> changes;

    /// The last placement on the frame or before it; null for none.
    const Event* LastPlacementUpTo(uint32_t frame) const;
    /// The first placement after the frame; null for none.
    const Event* FirstPlacementAfter(uint32_t frame) const;
    /// Where the character's first removal after the given point stands: its frame and its order.
    std::optional<std::pair<uint32_t, uint64_t>> FirstRemovalAfter(uint16_t character_id, uint32_t frame,
                                                                   uint64_t order) const;
    void Add(const Event& event);
  };

  /// The depth's slot, or the empty one where it would go.
  size_t SlotFor(uint16_t depth) const;
  const History* Find(uint16_t depth) const;
  /// Makes room for one more depth: the slots stay at most half full, so that probes stay short.
  void Reserve();
  void Record(uint16_t depth, const Event& event);

  std::vector<History> histories_;
  std::vector<uint32_t> slots_;  // Open addressing by depth: 0 for none, else an index into the histories plus 1.
  uint64_t next_order_ = 0;
};

}  // namespace vantle
