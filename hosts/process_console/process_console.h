#pragma once

#include <string_view>

#include "pc/host.h"

namespace hosts::process_console {

// Writes all of `bytes` to the process's standard output or standard error, for hosts that show
// the guest's console on the real one. False when the write failed: a closed pipe is a failed
// write like any other (SIGPIPE is ignored from the first call on, so it cannot kill the
// process instead).
bool Write(pc::ConsoleStream stream, std::string_view bytes);

}  // namespace hosts::process_console
