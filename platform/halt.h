#pragma once

#include <cstdint>
#include <source_location>

namespace platform {

// Thrown by Halt. It unwinds the guest program to the host that started it (RunProgram), which
// hands the exit code back; nothing inside the program ends the process itself.
struct ProgramEnded {
  int exit_code;
};

[[noreturn]] void Halt(int exit_code);

// Ends the program the way the runtime reports a failed service: "Runtime error NNN at SSSS:OOOO."
// and a line break on standard error, exit code NNN. The place names the call site: a hash of
// its source file as the segment, its line as the offset, so a report is the same in every build.
[[noreturn]] void RunError(std::uint16_t error_number,
                           std::source_location where = std::source_location::current());

}  // namespace platform
