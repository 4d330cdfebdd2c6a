#pragma once

#include <functional>

namespace platform {

class Run;

using ProgramEntry = std::function<void()>;

// Runs a guest program as `run` (which becomes the current run of this thread until it ends)
// until it returns or halts, and hands back its exit code: 0 when it returned.
int RunProgram(Run& run, const ProgramEntry& entry);

}  // namespace platform
