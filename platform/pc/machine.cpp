#include "platform/pc/machine.h"

#include <cassert>

namespace pc {
namespace {

// Each guest thread runs its own machine: the desktop host's guest thread, a test's thread.
thread_local Machine* current_machine = nullptr;

}  // namespace

Machine& CurrentMachine() {
  assert(current_machine != nullptr && "a platform service was called with no machine running");
  return *current_machine;
}

CurrentMachineScope::CurrentMachineScope(Machine& machine) : previous_(current_machine) {
  current_machine = &machine;
}

CurrentMachineScope::~CurrentMachineScope() { current_machine = previous_; }

}  // namespace pc
