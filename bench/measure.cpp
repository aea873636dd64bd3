#include "bench/measure.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace bench {
namespace {

/// Odd, so that the median is a run. The first round, which finds everything cold, drops out with the other outliers.
constexpr int kRounds = 7;

/// Otherwise a run would tidy the heap after the one before it, and a small run would find its pages left by a large
/// one, which has to ask the system for them.
Run OnCleanHeap(const Work& work, Clock clock) {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  return work(clock);
}

Run Median(std::vector<Run> runs) {
  std::ranges::sort(runs, {}, &Run::seconds);
  return std::move(runs[runs.size() / 2]);
}

}  // namespace

double Stopwatch::Now() const {
  if (clock_ == Clock::Processor) return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Comparison Compare(const Work& subject, const Work& reference, Clock clock) {
  std::vector<Run> subject_runs;
  std::vector<Run> reference_runs;
  for (int round = 0; round < kRounds; ++round) {
    subject_runs.push_back(OnCleanHeap(subject, clock));
    reference_runs.push_back(OnCleanHeap(reference, clock));
  }
  return {Median(std::move(subject_runs)), Median(std::move(reference_runs))};
}

}  // namespace bench
