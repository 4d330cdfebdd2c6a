/*
 * Runs a program entry on its machine and reports the exit code with the host's record of the run.
 */
#include "hosts/headless/headless_pc.h"

namespace hosts::headless {

RunResult HeadlessPc::Run(const platform::ProgramEntry& entry) {
  const int exit_code = platform::RunProgram(machine_, entry);
  return {exit_code, host_.script_ended(), host_.output(), host_.error()};
}

void HeadlessPc::Restart() {
  host_ = HeadlessHost();
  machine_.PowerOn();
}

}  // namespace hosts::headless
