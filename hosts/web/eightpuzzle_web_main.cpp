// The eightpuzzle page's program: the game in the browser's canvas, reading its pictures from
// the set packed with the page, played by mouse, touch, keys or gamepad.
#include "app/main_loop.h"
#include "hosts/keyboard_mouse/game_targets.h"
#include "hosts/web/web_host.h"

int main() { return hosts::web::RunInPage(app::MainLoop, hosts::keyboard_mouse::GameLayout()); }
