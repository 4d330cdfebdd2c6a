/*
 * A ProgramEnded exception thrown by the entry becomes the exit code; any other reaches the
 * caller.
 */
#include "platform/program.h"

#include "platform/halt.h"
#include "platform/run.h"

namespace platform {

int RunProgram(Run& run, const ProgramEntry& entry) {
  const CurrentRunScope running(run);
  try {
    entry();
  } catch (const ProgramEnded& ended) {
    return ended.exit_code;
  }
  return 0;
}

}  // namespace platform
