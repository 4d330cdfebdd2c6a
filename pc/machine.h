#pragma once

#include <cassert>

#include "pc/device_log.h"
#include "pc/file_system.h"
#include "pc/graph_state.h"
#include "pc/host.h"
#include "pc/keyboard_buffer.h"
#include "pc/mouse_driver.h"
#include "pc/random_generator.h"
#include "pc/record_heap.h"
#include "pc/vga.h"
#include "pc/video_bios.h"

namespace pc {

// The emulated PC the program runs on: its devices, its BIOS and driver state, and the host
// that shows it and feeds it input. A test makes a fresh one for each case.
class Machine {
 public:
  explicit Machine(Host& host) : host_(host) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return host_; }
  Vga& vga() { return vga_; }
  VideoBios& video_bios() { return video_bios_; }
  GraphState& graph() { return graph_; }
  MouseDriver& mouse() { return mouse_; }
  KeyboardBuffer& keyboard() { return keyboard_; }
  RecordHeap& heap() { return heap_; }
  FileSystem& files() { return files_; }
  RandomGenerator& random() { return random_; }
  DeviceLog& log() { return log_; }

  // Puts every device back to its state at power-on, as a fresh machine has it; the files of
  // its disk stay (see FileSystem::PowerOn). Lets a fuzzer reuse one machine for every input.
  void PowerOn();

 private:
  Host& host_;
  Vga vga_;
  VideoBios video_bios_;
  GraphState graph_;
  MouseDriver mouse_;
  KeyboardBuffer keyboard_;
  RecordHeap heap_;
  FileSystem files_;
  RandomGenerator random_;
  DeviceLog log_;
};

namespace internal {
// Each guest thread runs its own machine: the desktop host's guest thread, a test's thread.
extern constinit thread_local Machine* current_machine;
}  // namespace internal

// The machine the program is running on. Set by platform::RunProgram for the length of a run;
// the platform's services reach the devices through it. Inline: the heap asks for it at every
// record the search allocates and frees.
inline Machine& CurrentMachine() {
  assert(internal::current_machine != nullptr &&
         "a platform service was called with no machine running");
  return *internal::current_machine;
}

// Makes `machine` current until the scope ends (restoring the one before), for tests that call
// platform services outside RunProgram.
class CurrentMachineScope {
 public:
  explicit CurrentMachineScope(Machine& machine);
  CurrentMachineScope(const CurrentMachineScope&) = delete;
  CurrentMachineScope& operator=(const CurrentMachineScope&) = delete;
  ~CurrentMachineScope();

 private:
  Machine* previous_;
};

}  // namespace pc
