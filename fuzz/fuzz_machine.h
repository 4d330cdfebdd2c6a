#pragma once

#include "platform/hosts/headless/headless_pc.h"

namespace fuzz {

// The one headless PC every input of the process runs on, restarted for each input (making a
// fresh one costs more than most inputs' work), and serving no files but those the harness
// gives it from memory.
hosts::headless::HeadlessPc& RestartedPc();

}  // namespace fuzz
