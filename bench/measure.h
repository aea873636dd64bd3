#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

using Bytes = std::vector<uint8_t>;

/// All work is done on one thread, so the two differ only by the time spent waiting for a busy machine or a disk.
enum class Clock { Wall, Processor };

/// Runs from its construction.
class Stopwatch {
 public:
  explicit Stopwatch(Clock clock) : clock_(clock), start_(Now()) {}

  double Seconds() const { return Now() - start_; }

 private:
  double Now() const;

  Clock clock_;
  double start_;
};

/// One piece of work, done once.
struct Run {
  double seconds = 0;
  Bytes output;
};

using Work = std::function<Run(Clock)>;

/// The median runs of two pieces of work.
struct Comparison {
  Run subject;
  Run reference;

  double ratio() const { return subject.seconds / reference.seconds; }
};

/// Does the two in turns, so that whatever else the machine is doing falls on both alike.
Comparison Compare(const Work& subject, const Work& reference, Clock clock);

}  // namespace bench
