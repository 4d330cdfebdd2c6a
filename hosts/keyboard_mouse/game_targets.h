#pragma once

#include "hosts/keyboard_mouse/keyboard_mouse.h"

namespace hosts::keyboard_mouse {

// The game's main screen as the keyboard and gamepad player points at it: the play board's
// nine cells, then the goal board's, the four buttons (each where it both lights up and clicks)
// and the close box. The first arrow goes to
// the play board's cell that holds the blank. For the entry points, which hand it to their host.
Layout GameLayout();

}  // namespace hosts::keyboard_mouse
