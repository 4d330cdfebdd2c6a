#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/headless/headless_machine.h"

namespace fuzz {

// The one headless PC every input of the process runs on, restarted for each input as a fresh
// run (the machine at power-on, the runtime's state and the program's globals as at load;
// making a fresh one costs more than most inputs' work), and serving no files but those the
// harness gives it from memory.
hosts::headless::HeadlessMachine& RestartedMachine();

// RestartedMachine serving one picture from memory, with a file fault chosen by one byte of the
// input: none while bit 7 is clear; otherwise one of the first 16 file operations (bits 0-3)
// fails as bits 4-5 say: access denied, a bad handle, a read error, or a read that comes up
// short without one.
hosts::headless::HeadlessMachine& RestartedMachineServing(std::string name,
                                                          std::vector<std::uint8_t> picture,
                                                          std::uint8_t fault_choice);

}  // namespace fuzz
