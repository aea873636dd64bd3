#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantle {

struct PlaceObjectTag;

/// Which depths of a timeline are held at each of its frames: placed on that frame or an earlier one, and not removed
/// since. A player keeps every object until it is removed, and drops a new one that comes onto a held depth, so the
/// timeline has to know this to place nothing that would never be seen.
///
/// Frames may be drawn on in any order, so each depth keeps its changes sorted by frame, in the order they were made
/// within one. Most depths change once; they cost no allocation of their own.
class DepthLedger {
 public:
  enum class Change : uint8_t {
    Place,    ///< A new object, onto a depth that nothing holds.
    Replace,  ///< A new object that takes over from the one that holds the depth.
    Remove,
  };

  struct Holder {
    const PlaceObjectTag* placement;
    uint32_t frame;
  };

  /// What holds the depth once the given frame is over, as far as the frame's tags go now.
  std::optional<Holder> HolderAt(uint16_t depth, uint32_t frame) const;

  /// Whether the first change of the depth after the given frame places a new object, which one held from that frame
  /// would hide.
  bool IsPlacedAfter(uint16_t depth, uint32_t frame) const;

  /// Recorded after the frame's other changes of the depth. Throws only for want of memory, and then records nothing.
  void Record(uint16_t depth, uint32_t frame, Change change, const PlaceObjectTag* placement);

 private:
  struct Event {
    uint32_t frame;
    Change change;
    const PlaceObjectTag* placement;
  };

  /// The changes of one depth, sorted by frame: the first inline, the others beside it.
  struct History {
    uint16_t depth;
    Event first;
    std::vector<Event> later;

    size_t size() const { return 1 + later.size(); }
    const Event& operator[](size_t i) const { return i == 0 ? first : later[i - 1]; }
    /// The number of changes on the frame or before it.
    size_t CountUpTo(uint32_t frame) const;
    void Insert(size_t position, const Event& event);
  };

  /// The depth's slot, or the empty one where it would go.
  size_t SlotFor(uint16_t depth) const;
  const History* Find(uint16_t depth) const;
  /// Makes room for one more depth: the slots stay at most half full, so that probes stay short.
  void Reserve();

  std::vector<History> histories_;
  std::vector<uint32_t> slots_;  // Open addressing by depth: 0 for none, else an index into the histories plus 1.
};

}  // namespace vantle
