#pragma once

#include <cstdint>

#include "platform/hosts/headless/headless_pc.h"
#include "platform/pc/file_system.h"

namespace fuzz {

// The one headless PC every input of the process runs on, restarted for each input (making a
// fresh one costs more than most inputs' work), and serving no files but those the harness
// gives it from memory.
hosts::headless::HeadlessPc& RestartedPc();

// A file fault chosen by one byte of the input: none while bit 7 is clear; otherwise one of the
// first 16 file operations (bits 0-3) fails as bits 4-5 say: access denied, a bad handle, a
// read error, or a read that comes up short without one.
void PlanFileFault(std::uint8_t choice, pc::FileSystem& files);

}  // namespace fuzz
