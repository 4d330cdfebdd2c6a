// The eightpuzzle executable: the game in a desktop window, reading its pictures from the
// current directory.
#include "app/main_loop.h"
#include "platform/hosts/sdl/run_in_window.h"

int main() { return hosts::sdl::RunInWindow(app::MainLoop); }
