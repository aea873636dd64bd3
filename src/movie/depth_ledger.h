#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vantle {

struct PlaceObjectTag;

/// Which depths of a timeline are held at each of its frames: placed on that frame or an earlier one, and not removed
/// since. A player keeps every object until it is removed, drops a new one that comes onto a held depth, and lets a
/// change or a removal act on whatever stands at its depth, so the timeline has to know this to write nothing that a
/// player would take otherwise.
///
/// Frames may be drawn on in any order, so each depth keeps its changes sorted by frame, in the order they were made
/// within one. Most depths change once; they cost no allocation of their own. Beyond that a change costs a logarithm
/// of the depth's changes, wherever it falls.
class DepthLedger {
 public:
  enum class Change : uint8_t {
    Place,    ///< A new object, onto a depth that nothing holds.
    Replace,  ///< A new object that takes over from the one that holds the depth.
    Update,   ///< A new state for the object that holds the depth.
    Remove,
  };

  struct Holder {
    PlaceObjectTag* placement;
    uint32_t frame;
    uint16_t character_id;
  };

  /// The depth's first change after the given frame, leaving its updates aside.
  struct Next {
    Change change;
    uint16_t character_id;
  };

  /// What holds the depth once the given frame is over, as far as the frame's tags go now.
  std::optional<Holder> HolderAt(uint16_t depth, uint32_t frame) const;

  std::optional<Next> NextChangeAfter(uint16_t depth, uint32_t frame) const;

  /// Whether a later frame updates the object that holds the depth once the given frame is over.
  bool IsUpdatedAfter(uint16_t depth, uint32_t frame) const;

  /// Recorded after the frame's other changes of the depth. Throws only for want of memory, and then records nothing.
  /// A removal that comes before a later frame's take-over turns that into a new placement, which is answered.
  PlaceObjectTag* Record(uint16_t depth, uint32_t frame, Change change, PlaceObjectTag* placement,
                         uint16_t character_id);

 private:
  struct Event {
    uint32_t frame;
    Change change;
    uint16_t character_id;
    uint64_t order;             // Of recording, which within one frame is the order of the frame's tags.
    PlaceObjectTag* placement;  // Null for a removal.
  };

  /// What a depth has beyond its first change. Each map is sorted by frame, and keeps the order of recording within
  /// one.
  struct Later {
    std::multimap<uint32_t, Event> changes;
    std::multimap<uint32_t, uint64_t> updates;  // Their order.
  };

  /// The changes of one depth: the first inline, the others beside it.
  struct History {
    uint16_t depth;
    Event first;
    std::unique_ptr<Later> later;

    /// The last change on the frame or before it; null for none.
    const Event* LastUpTo(uint32_t frame) const;
    /// The first change after the frame; null for none.
    Event* FirstAfter(uint32_t frame);
    const Event* FirstAfter(uint32_t frame) const;
    Later& MakeLater();
  };

  /// The depth's slot, or the empty one where it would go.
  size_t SlotFor(uint16_t depth) const;
  const History* Find(uint16_t depth) const;
  History* Find(uint16_t depth);
  /// Makes room for one more depth: the slots stay at most half full, so that probes stay short.
  void Reserve();
  static void Insert(History& history, const Event& event);

  std::vector<History> histories_;
  std::vector<uint32_t> slots_;  // Open addressing by depth: 0 for none, else an index into the histories plus 1.
  uint64_t next_order_ = 0;
};

}  // namespace vantle
