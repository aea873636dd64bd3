#include <algorithm>
#include <cstddef>

#include "movie/swf/jpeg_encoder.h"

namespace vantle {
namespace {

/// A table as it is given: its first row, and the step that all entries have from some entry on.
struct TableSketch {
  std::array<uint32_t, 8> first_row;
  size_t flat_from;
  uint32_t flat_step;
};

constexpr size_t kAnchorCount = 6;
constexpr std::array<uint32_t, kAnchorCount> kAnchorQualities = {1, 40, 60, 80, 90, 100};

using Sketches = std::array<TableSketch, kAnchorCount>;
using Anchors = std::array<QuantTable, kAnchorCount>;

/// Joins the first row to the flat end with a straight line, and raises what would then be finer than the same entry
/// at the next higher quality.
constexpr Anchors Complete(const Sketches& sketches) {
  Anchors anchors = {};
  QuantTable finer = {};
  for (size_t anchor = kAnchorCount; anchor-- > 0;) {
    const auto& [first_row, flat_from, flat_step] = sketches[anchor];
    QuantTable& table = anchors[anchor];
    table.fill(flat_step);
    std::ranges::copy(first_row, table.begin());
    const size_t last = first_row.size() - 1;
    for (size_t i = last + 1; i < flat_from; ++i) {
      const size_t on_line = (first_row[last] * (flat_from - i) + flat_step * (i - last)) / (flat_from - last);
      table[i] = std::max(static_cast<uint32_t>(on_line), finer[i]);
    }
    finer = table;
  }
  return anchors;
}

constexpr Anchors kLuminance = Complete({{
    {{126, 101, 101, 158, 114, 158, 246, 145}, 35, 429},
    {{20, 16, 16, 25, 18, 25, 39, 23}, 35, 68},
    {{16, 11, 11, 12, 12, 12, 17, 13}, 49, 64},
    {{6, 4, 4, 4, 5, 4, 6, 5}, 54, 32},
    {{2, 2, 2, 2, 2, 2, 2, 2}, 49, 12},
    {{1, 1, 1, 1, 1, 1, 1, 1}, 8, 1},
}});

constexpr Anchors kChrominance = Complete({{
    {{132, 158, 158, 202, 177, 202, 240, 151}, 26, 429},
    {{21, 25, 25, 32, 28, 32, 38, 24}, 26, 68},
    {{17, 16, 16, 18, 19, 18, 22, 18}, 52, 64},
    {{7, 7, 7, 13, 12, 13, 24, 16}, 15, 32},
    {{3, 3, 3, 5, 4, 5, 9, 6}, 22, 12},
    {{1, 1, 1, 1, 1, 1, 1, 1}, 8, 1},
}});

QuantTable Interpolate(const Anchors& anchors, uint32_t quality) {
  constexpr uint32_t kLargestBaselineStep = 255;
  size_t low = 0;
  while (low + 2 < kAnchorCount && quality >= kAnchorQualities[low + 1]) ++low;
  const uint32_t from = kAnchorQualities[low];
  const uint32_t to = kAnchorQualities[low + 1];
  QuantTable table;
  for (size_t i = 0; i < table.size(); ++i) {
    // Quality 0 lies before the first anchor: its weight wraps to -1, and the sum is right again.
    const uint32_t weighted = anchors[low][i] * (to - quality) + anchors[low + 1][i] * (quality - from);
    table[i] = std::min(kLargestBaselineStep, (weighted + (to - from) / 2) / (to - from));
  }
  return table;
}

}  // namespace

QuantTables jpegQualityTables(uint32_t quality) {
  return {Interpolate(kLuminance, quality), Interpolate(kChrominance, quality)};
}

}  // namespace vantle
