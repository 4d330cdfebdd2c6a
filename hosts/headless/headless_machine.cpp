/*
 * Runs one program on the headless host, gathers its exit code and console text, and resets host
 * and run for another.
 */
#include "hosts/headless/headless_machine.h"

namespace hosts::headless {

RunResult HeadlessMachine::Run(const platform::ProgramEntry& entry) {
  const int exit_code = platform::RunProgram(run_, entry);
  return {exit_code, host_.script_ended(), host_.output(), host_.error()};
}

void HeadlessMachine::Restart() {
  host_ = HeadlessHost();
  run_.Restart();
}

}  // namespace hosts::headless
