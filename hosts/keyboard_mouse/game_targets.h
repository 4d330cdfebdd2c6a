#pragma once

#include "hosts/keyboard_mouse/keyboard_mouse.h"

namespace hosts::game_targets {

// The game's main screen as the keyboard and gamepad player points at it: the play board's
// nine cells, then the goal board's, the four buttons and the close box. The first arrow goes to
// the play board's cell that holds the blank. For the entry points, which hand it to their host.
keyboard_mouse::Layout GameLayout();

}  // namespace hosts::game_targets
