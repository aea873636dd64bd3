/*
 * Gathers fills and strokes and later draws them all into one shape. A new entry is checked first,
 * then either joined with the last one or added behind it. Drawing gives each entry its own
 * outline and unites their bounds. An error of the host leaves the entries in place for another
 * try, so the caller clears them once the shape is placed.
 */
#include "port/pending_fills.h"

#include <array>
#include <bit>
#include <cmath>

#include "movie/swf/numbers.h"
#include "port/shape_drawing.h"

namespace vantle {
namespace {

/// A little inside the twips that SWF can hold, which leaves room for rounding the bounds outwards.
constexpr float kCoordinateLimit = 5e7;

/// A union of many paths grows tangled.
constexpr uint32_t kMergesPerOptimize = 32;

void RequireDrawable(const PendingFill& entry) {
  for (const FloatPoint point : entry.path.GetPathData().points) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(std::abs(point.x) < kCoordinateLimit && std::abs(point.y) < kCoordinateLimit)) {
      throw VarnException("coordinate is out of range");
    }
  }
  // The result is dropped: the conversion runs here so that a colour it refuses fails this entry
  // alone. An entry without a fill must have a stroke.
  SwfColor::From(entry.fill ? *entry.fill : entry.stroke->color);
}

// Compares bits and not values, so 0.0 and -0.0 count as different, while a NaN equals itself.
bool AreIdentical(const FloatColor& first, const FloatColor& second) {
  using Bits = std::array<uint32_t, 4>;
  return std::bit_cast<Bits>(first) == std::bit_cast<Bits>(second);
}

FloatRect DrawEntry(const PendingFill& entry, SwfShape& shape) {
  const FloatRect path_bounds = ShapeBoundsOf(entry.path);
  const FloatRect bounds = entry.stroke ? WithRoundStroke(path_bounds, *entry.stroke) : path_bounds;
  if (entry.fill) shape.outline().SetFillStyle(SwfSolidFill{*entry.fill});
  if (entry.stroke) shape.outline().NewPath(entry.stroke);
  // With a stroke the last subpath stays open, or the stroke would gain a line that the path does
  // not have.
  ReplayPathToShape(entry.path, shape, entry.stroke ? LastSubpath::LeaveOpen : LastSubpath::Close);
  return bounds;
}

}  // namespace

void PendingFills::Append(PendingFill entry) {
  RequireDrawable(entry);
  if (!JoinLast(entry)) entries_.push_back(std::move(entry));
  // Counts joined entries as well: after 129 appends full() is true, even if they all became one
  // entry.
  ++appends_;
}

// Only the last entry is looked at. Joining an earlier one would move the new drawing below
// whatever lies between them.
bool PendingFills::JoinLast(const PendingFill& entry) {
  if (empty()) return false;
  PendingFill& last = entries_.back();
  if (!AreEqual(last.matrix, entry.matrix) || (last.fill && last.stroke) || (last.stroke && entry.stroke)) return false;

  if (last.fill && entry.fill) {
    if (!AreIdentical(*last.fill, *entry.fill)) return false;
    CQuorPath merged = last.path.Union(entry.path);
    // The 32nd merge into an entry, when merge_count is still 31, is the first to optimise the
    // union, then the 64th, and so on.
    last.path = (last.merge_count + 1) % kMergesPerOptimize == 0 ? merged.Optimize() : std::move(merged);
    ++last.merge_count;
    return true;
  }

  // By now one of the two has just a fill and the other just a stroke, so they can share an entry
  // if the path is the same.
  if (!PathsEqual(last.path, entry.path)) return false;
  if (entry.fill) last.fill = entry.fill;
  if (entry.stroke) last.stroke = entry.stroke;
  return true;
}

void PendingFills::DrawOn(SwfShape& shape) {
  std::optional<FloatRect> bounds;
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    // Bounds are still unset at the first entry, which uses the outline that the shape starts
    // with.
    if (bounds) shape.NewOutline();
    try {
      const FloatRect own = DrawEntry(*entry, shape);
      bounds = UnionOf(bounds.value_or(own), own);
    } catch (const CLigoError&) {
      // The first failure only marks the entry; the second removes it. The iterator is not used
      // again, as the exception goes on either way.
      if (std::exchange(entry->has_failed, true)) entries_.erase(entry);
      throw;
    }
  }
  shape.SetBounds(bounds.value_or(FloatRect()));
}

}  // namespace vantle
