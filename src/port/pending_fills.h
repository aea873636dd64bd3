#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hostclients/quor_path.h"
#include "movie/shape.h"

namespace vantle {

/// A solid fill, a round stroke, or both, of one path on the stage.
struct PendingFill {
  CQuorPath path;
  std::optional<FloatColor> fill = {};
  std::optional<SwfStrokeStyle> stroke = {};

  /// The base matrix of a stroke, which is as good as the identity. Only entries with the very same one are joined.
  FloatMatrix matrix = kIdentityMatrix;
  uint32_t merge_count = 0;
  bool has_failed = false;
};

/// The drawing that waits to become one shape, with an outline for each entry.
class PendingFills {
 public:
  bool empty() const { return entries_.empty(); }
  bool full() const { return appends_ > kFullAbove; }

  /// Merges a fill into the last entry if that has the same colour, and joins a fill and a stroke of the same path.
  /// Refuses what a shape could not hold, so that it cannot spoil the others.
  void Append(PendingFill entry);

  /// Keeps the entries, for another try if the shape cannot be finished. Only one whose path the host has now failed
  /// twice is given up.
  void DrawOn(SwfShape& shape);

  void Clear() noexcept {
    entries_.clear();
    appends_ = 0;
  }

 private:
  static constexpr uint32_t kFullAbove = 128;

  bool JoinLast(const PendingFill& entry);

  std::vector<PendingFill> entries_;
  uint32_t appends_ = 0;
};

}  // namespace vantle
