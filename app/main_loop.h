#pragma once

// The loop's state and the places it draws at, for those who watch it run.
#include "app/program_state.h"
#include "app/screen_layout.h"

namespace app {

// One look at the mouse: keeps the button highlight in step with the pointer, then hands a
// click, if the left button was pressed since the previous poll, to the buttons, the cells of
// both boards and the close box.
void Poll();

// The program: draws the main screen and polls until the close box ends it with exit code 0.
void MainLoop();

}  // namespace app
