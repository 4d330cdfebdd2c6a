#pragma once

#include <string>

#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "platform/program.h"
#include "platform/run.h"

namespace hosts::headless {

// How a run ended and what the program wrote.
struct RunResult {
  int exit_code;
  bool script_ended;  // the host ended it: the script was over and the program waited for input
  std::string output;
  std::string error;
};

// A fresh run (the emulated PC, the runtime's state and the program's) and the headless host it
// is shown on, in one: what a test or the script runner makes to run a program (HeadlessHost is
// only the host's side). Set the host and the machine up, then run.
class HeadlessMachine {
 public:
  HeadlessMachine() = default;
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  HeadlessHost& host() { return host_; }
  platform::Run& run() { return run_; }
  pc::Machine& machine() { return run_.machine(); }

  RunResult Run(const platform::ProgramEntry& entry);

  // As if made afresh: a new host, a fresh run on the machine at power-on. The files it reads
  // stay.
  void Restart();

 private:
  HeadlessHost host_;
  platform::Run run_{host_};
};

}  // namespace hosts::headless
