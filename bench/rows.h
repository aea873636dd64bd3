#pragma once

#include <span>
#include <string>
#include <string_view>

#include "bench/measure.h"

namespace bench {

struct Result {
  double ratio;
  std::string details;  ///< The figures behind the ratio.
};

/// One promise about speed or memory: the ratio is at most the bound.
struct Row {
  std::string_view name;
  double bound;
  Result (*measure)(Clock);
};

std::span<const Row> Rows();

}  // namespace bench
