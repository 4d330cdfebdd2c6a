// The eightpuzzle executable: the game in a desktop window, reading its pictures from the
// current directory.
#include "app/main_loop.h"
#include "platform/hosts/sdl/sdl_host.h"

int main() { return hosts::sdl::RunInWindow(app::MainLoop); }
