// The eightpuzzle executable: the game in a desktop window, reading each picture from the
// current directory or else from its installed picture set, played by mouse, keys or gamepad.
#include "app/main_loop.h"
#include "hosts/keyboard_mouse/game_targets.h"
#include "hosts/sdl/private/picture_lookup.h"
#include "hosts/sdl/run_in_window.h"

int main() {
  return hosts::sdl::RunInWindow(app::MainLoop, hosts::sdl::DesktopPictureDirectories(),
                                 hosts::keyboard_mouse::GameLayout());
}
