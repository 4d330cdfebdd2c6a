#pragma once

#include "hosts/keyboard_mouse/keyboard_mouse.h"
#include "platform/program.h"

namespace hosts::web {

// Runs `entry` on a fresh emulated PC shown in the page's canvas and driven by the page's mouse,
// keyboard and gamepads, then tells the page the exit code, which it also returns. Arrow keys
// and gamepads move the pointer between the targets of `layout`, if it has any.
int RunInPage(const platform::ProgramEntry& entry, keyboard_mouse::Layout layout = {});

}  // namespace hosts::web
