// Measures the loaded module, with the reference host, against its bounds for speed and memory.

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "bench/rows.h"
#include "host/qelt/qelt.h"
#include "host/quor/quor.h"
#include "host/session/session.h"

namespace {

// What the command line asks for. The module's path points into argv, while the rows are copies.
struct Options {
  const char* module;
  bench::Clock clock = bench::Clock::Wall;
  bool details = false;
  std::vector<bench::Row> rows;
};

// Gives nothing when the module is missing or an argument is neither a flag nor a row's name, and
// main then prints the usage.
std::optional<Options> Parse(std::span<char*> arguments) {
  if (arguments.size() < 2) return std::nullopt;
  const std::span<const bench::Row> all = bench::Rows();
  Options options = {.module = arguments[1]};
  for (const std::string_view argument : arguments.subspan(2)) {
    if (argument == "--cpu-time") {
      options.clock = bench::Clock::Processor;
    } else if (argument == "--details") {
      options.details = true;
    } else if (const auto row = std::ranges::find(all, argument, &bench::Row::name); row != all.end()) {
      // Rows run in the order they are named, and one named twice runs twice.
      options.rows.push_back(*row);
    } else {
      return std::nullopt;
    }
  }
  if (options.rows.empty()) options.rows.assign(all.begin(), all.end());
  return options;
}

/// Prints the row's line, and answers whether it is within its bound.
bool Measure(const bench::Row& row, const Options& options) {
  const bench::Result result = row.measure(options.clock);
  const bool is_ok = result.ratio <= row.bound;
  std::cout << std::left << std::setw(16) << row.name << std::right << std::fixed << std::setprecision(3)
            << std::setw(7) << result.ratio << "  bound" << std::setw(7) << row.bound << (is_ok ? "  ok" : "  missed");
  if (options.details) std::cout << "  (" << result.details << ')';
  std::cout << '\n' << std::flush;
  return is_ok;
}

}  // namespace

// Exits with 0 when all rows keep their bounds, 1 when a row misses, and 2 for wrong arguments or
// an exception.
int main(int argc, char** argv) {
  const std::optional<Options> options = Parse({argv, static_cast<size_t>(argc)});
  if (!options) {
    std::cerr << "usage: bench MODULE [--cpu-time] [--details] [ROW...]\nrows:";
    for (const bench::Row& row : bench::Rows()) std::cerr << ' ' << row.name;
    std::cerr << '\n';
    return 2;
  }
  try {
    // Locals go in reverse order, so the session is destroyed before the module whose entry points
    // it was given.
    const host::Module module(options->module);
    const host::Session session(module.entry_points());
    host::quor::Install();
    host::qelt::Install();
    bool all_ok = true;
    // The &= has no short cut, so a miss does not keep the later rows from running. An exception
    // does.
    for (const bench::Row& row : options->rows) all_ok &= Measure(row, *options);
    return all_ok ? 0 : 1;
  } catch (const std::exception& failure) {
    std::cerr << "bench: " << failure.what() << '\n';
    return 2;
  }
}
