/*
 * Counts live resources and runs two countdowns that make a chosen allocation or call fail once.
 * The state is process-wide and atomic; arming a countdown replaces what was left of it.
 */
#include "host/ligo/accounting.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace host {
namespace {

// Sized by the last enumerator, so one added after EngineObject must take its place here.
std::array<std::atomic<int64_t>, static_cast<size_t>(Resource::EngineObject) + 1> alive;
std::atomic<int64_t> allocations_left;
std::atomic<int64_t> calls_left;

// From 2, the first call leaves 1 and answers false, the second reaches 0 and answers true. Zero
// then means disarmed.
bool RunsOut(std::atomic<int64_t>& left) { return left.load(std::memory_order_relaxed) > 0 && --left == 0; }

}  // namespace

void Count(Resource resource, int64_t change) noexcept {
  alive[static_cast<size_t>(resource)].fetch_add(change, std::memory_order_relaxed);
}

int64_t Alive(Resource resource) noexcept { return alive[static_cast<size_t>(resource)]; }

void FailAllocation(int64_t n) noexcept { allocations_left = n; }
void FailCall(int64_t n) noexcept { calls_left = n; }

bool DisarmFaults() noexcept { return allocations_left.exchange(0) + calls_left.exchange(0) > 0; }

bool AllocationFails() noexcept { return RunsOut(allocations_left); }
bool CallFails() noexcept { return RunsOut(calls_left); }

}  // namespace host
