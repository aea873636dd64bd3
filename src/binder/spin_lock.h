#pragma once

#include <atomic>

#include "platform/platform.h"

namespace vantle {

/// The module's only kind of lock. It is held for one look-up at a time.
class SpinLock {
 public:
  void lock() noexcept {
    while (held_.exchange(true, std::memory_order_acquire)) {
      for (int spins = 0; held_.load(std::memory_order_relaxed);) {
        platform::PauseProcessor();
        if (spins < kSpinsBeforeYielding) {
          ++spins;
        } else {
          platform::YieldThread();
        }
      }
    }
  }

  void unlock() noexcept { held_.store(false, std::memory_order_release); }

 private:
  static constexpr int kSpinsBeforeYielding = 32;

  std::atomic<bool> held_ = false;
};

}  // namespace vantle
