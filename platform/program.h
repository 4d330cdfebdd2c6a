#pragma once

#include <functional>

namespace pc {
class Machine;
}

namespace platform {

using ProgramEntry = std::function<void()>;

// Runs a guest program on `machine` (which becomes the current machine for the run) until it
// returns or halts, and hands back its exit code: 0 when it returned.
int RunProgram(pc::Machine& machine, const ProgramEntry& entry);

}  // namespace platform
