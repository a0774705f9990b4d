// The run's serial counter.
#include "modeller/scene/identity.h"

#include <atomic>

Serial next_serial() {
  static std::atomic<Serial> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}
