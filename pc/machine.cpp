/*
 * Resets the machine's parts in place and tracks each thread's current machine; nested scopes must
 * end in reverse order, since each puts back the pointer it found.
 */
#include "pc/machine.h"

namespace pc {

namespace internal {
constinit thread_local Machine* current_machine = nullptr;
}  // namespace internal

void Machine::PowerOn() {
  vga_.PowerOn();
  video_bios_ = {};
  graph_ = {};
  mouse_.PowerOn();
  keyboard_.PowerOn();
  heap_.PowerOn();
  files_.PowerOn();
  random_ = {};
  log_ = {};
}

CurrentMachineScope::CurrentMachineScope(Machine& machine) : previous_(internal::current_machine) {
  internal::current_machine = &machine;
}

CurrentMachineScope::~CurrentMachineScope() { internal::current_machine = previous_; }

}  // namespace pc
