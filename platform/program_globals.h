#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// The program's global variables in one run, one record a module of the program (the boards and
// status, the picture readers' state, the mouse registers). A record is made the first time the
// run asks for it, value-initialised (all zero for the plain records the program keeps), as a
// freshly loaded program finds its data, and it lives as long as the run: a second run, in turn
// or on another thread, starts from zero again and shares nothing with this one.
class ProgramGlobals {
 public:
  template <typename Record>
  Record& Get() {
    // Each record type takes its slot once per process, whichever run asks first.
    static const std::size_t slot = NewSlot();
    if (slot >= records_.size()) records_.resize(slot + 1);
    Held& held = records_[slot];
    if (held == nullptr) {
      held = Held(new Record{}, Deleter{[](void* record) { delete static_cast<Record*>(record); }});
    }
    return *static_cast<Record*>(held.get());
  }

 private:
  struct Deleter {
    void (*destroy)(void*) = nullptr;
    void operator()(void* record) const { destroy(record); }
  };
  using Held = std::unique_ptr<void, Deleter>;

  static std::size_t NewSlot();

  std::vector<Held> records_;
};

namespace internal {
// The globals of this thread's current run, set with it (platform::CurrentRunScope).
extern constinit thread_local ProgramGlobals* current_globals;
}  // namespace internal

// The current run's globals (see platform::RunProgram). Inline: the program asks at every use
// of a global, its main loop many times a poll.
inline ProgramGlobals& CurrentGlobals() {
  assert(internal::current_globals != nullptr && "a global was used with no program running");
  return *internal::current_globals;
}

// The program's record `Record` in the current run.
template <typename Record>
Record& Globals() {
  return CurrentGlobals().Get<Record>();
}

}  // namespace platform
