/*
 * Keeps each thread's current run and its globals as two pointers that nested scopes set and
 * restore together.
 */
#include "platform/run.h"

#include <atomic>

namespace platform {

namespace internal {
constinit thread_local Run* current_run = nullptr;
constinit thread_local ProgramGlobals* current_globals = nullptr;
}  // namespace internal

std::size_t ProgramGlobals::NewSlot() {
  static constinit std::atomic<std::size_t> slots{0};
  // Relaxed order suffices: slots need only be distinct.
  return slots.fetch_add(1, std::memory_order_relaxed);
}

void Run::Restart() {
  machine_.PowerOn();
  runtime_ = {};
  // Destroys the records, so earlier references dangle; current_globals stays valid because the
  // object itself remains.
  globals_ = {};
}

CurrentRunScope::CurrentRunScope(Run& run)
    : previous_(internal::current_run), previous_globals_(internal::current_globals) {
  internal::current_run = &run;
  internal::current_globals = &run.globals();
}

CurrentRunScope::~CurrentRunScope() {
  internal::current_run = previous_;
  internal::current_globals = previous_globals_;
}

}  // namespace platform
