#pragma once

#include <cassert>

#include "pc/graph_state.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/random_generator.h"
#include "pc/record_heap.h"
#include "platform/program_globals.h"

namespace platform {

// One run of a program: the emulated PC it runs on, the runtime's own state (the graphics
// kernel's driver, the heap, the random generator) and the program's globals. RunProgram makes
// it current on its thread for the length of the run, and the runtime's services reach all of
// it through that alone, so two runs, one after the other or on two threads at once, share
// nothing. A test makes a fresh one for each case.
class Run {
 public:
  explicit Run(pc::Host& host) : machine_(host) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  pc::Machine& machine() { return machine_; }
  pc::GraphState& graph() { return runtime_.graph; }
  pc::RecordHeap& heap() { return runtime_.heap; }
  pc::RandomGenerator& random() { return runtime_.random; }
  ProgramGlobals& globals() { return globals_; }

  // As a fresh run: the machine at power-on (the files of its disk stay, see pc::Machine), the
  // runtime's state and the program's globals as at load. Lets a fuzzer reuse one run for
  // every input.
  void Restart();

 private:
  // Everything of the runtime a run starts afresh, in one record: a part added here is put back
  // by the same assignment as the others.
  struct RuntimeState {
    pc::GraphState graph;
    pc::RecordHeap heap;
    pc::RandomGenerator random;
  };

  pc::Machine machine_;
  RuntimeState runtime_;
  ProgramGlobals globals_;
};

namespace internal {
// Each guest thread runs its own program: the desktop host's guest thread, a test's thread.
extern constinit thread_local Run* current_run;
}  // namespace internal

// The run on this thread. Inline: the heap asks for it at every record the search allocates and
// frees.
inline Run& CurrentRun() {
  assert(internal::current_run != nullptr &&
         "a runtime service was called with no program running");
  return *internal::current_run;
}

// Makes `run` current on this thread until the scope ends (restoring the one before): what
// RunProgram does for a run, and what a test does that calls the runtime's services outside
// one.
class CurrentRunScope {
 public:
  explicit CurrentRunScope(Run& run);
  CurrentRunScope(const CurrentRunScope&) = delete;
  CurrentRunScope& operator=(const CurrentRunScope&) = delete;
  ~CurrentRunScope();

 private:
  Run* previous_;
  ProgramGlobals* previous_globals_;
};

}  // namespace platform
