#include "platform/run.h"

#include <atomic>

namespace platform {

namespace internal {
constinit thread_local Run* current_run = nullptr;
}  // namespace internal

std::size_t ProgramGlobals::NewSlot() {
  static constinit std::atomic<std::size_t> slots{0};
  return slots.fetch_add(1, std::memory_order_relaxed);
}

ProgramGlobals& CurrentGlobals() { return CurrentRun().globals(); }

void Run::Restart() {
  machine_.PowerOn();
  runtime_ = {};
  globals_ = {};
}

CurrentRunScope::CurrentRunScope(Run& run) : previous_(internal::current_run) {
  internal::current_run = &run;
}

CurrentRunScope::~CurrentRunScope() { internal::current_run = previous_; }

}  // namespace platform
