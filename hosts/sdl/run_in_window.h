#pragma once

#include <filesystem>
#include <vector>

#include "hosts/keyboard_mouse/keyboard_mouse.h"
#include "platform/program.h"

namespace hosts::sdl {

// Runs a guest program on a fresh machine shown in a desktop window titled "eightpuzzle", and
// hands back its exit code. The guest runs on a thread of its own while this thread keeps the
// window alive; closing the window ends the guest as its close box would, with exit code 0.
// SIGINT and SIGTERM end it in the same order, and then the process by that signal.
// When no display can be had the guest runs all the same, and its graphics kernel fails to
// start. The guest's files are looked for in `file_directories`, in order. Arrow keys and
// gamepads move the pointer between the targets of `layout`, if it has any.
int RunInWindow(const platform::ProgramEntry& entry,
                const std::vector<std::filesystem::path>& file_directories = {"."},
                keyboard_mouse::Layout layout = {});

}  // namespace hosts::sdl
