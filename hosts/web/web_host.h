#pragma once

#include "platform/program.h"

namespace hosts::web {

// Runs `entry` on a fresh emulated PC shown in the page's canvas and driven by the page's mouse
// and keyboard, then tells the page the exit code, which it also returns.
int RunInPage(const platform::ProgramEntry& entry);

}  // namespace hosts::web
