/*
 * Runs a guest program, turning a halt, thrown as ProgramEnded, into an exit code; other
 * exceptions pass through.
 */
#include "platform/program.h"

#include "pc/machine.h"
#include "platform/halt.h"

namespace platform {

int RunProgram(pc::Machine& machine, const ProgramEntry& entry) {
  pc::CurrentMachineScope running(machine);
  try {
    entry();
  } catch (const ProgramEnded& ended) {
    return ended.exit_code;
  }
  return 0;
}

}  // namespace platform
