#pragma once

#include <string_view>

#include "pc/host.h"

namespace hosts::headless {

// Writes all of `bytes` to the process's standard output or standard error, for a run that
// passes the guest's console on to the real one. False when the write failed: a closed pipe is a
// failed write like any other (SIGPIPE is ignored from the first call on, so it cannot kill the
// process instead).
bool WriteProcessConsole(pc::ConsoleStream stream, std::string_view bytes);

}  // namespace hosts::headless
