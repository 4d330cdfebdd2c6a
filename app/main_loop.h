#pragma once

#include <cstdint>

#include "app/status.h"
#include "mouse/mouse.h"
#include "solver/search_path.h"

namespace app {

// The close box of the title bar: a click in it ends the program.
inline constexpr Rect kCloseBox = {530, 38, 551, 58};

// The main loop's state: all zero when the program starts.
extern mouse::PressInfo LeftPress;    // the left button's presses, read once per poll
extern std::uint8_t StepCount;        // clicks on PlayBoard cells since the last scramble
extern solver::SearchPath Solution;   // the solution of the last search, or empty
extern solver::PathNode* PlayCursor;  // the move of Solution played next, or none
extern std::int16_t MoveCount;        // the solution's length as the search gave it back
extern TimeOfDay EntryTime;           // when the pointer last entered the scramble button
extern TimeOfDay SearchTime;          // when the last search started, then when it ended
extern TimeOfDay FinishTime;          // when the user last reached the goal by hand

// One look at the mouse: keeps the button highlight in step with the pointer, then hands a
// click, if the left button was pressed since the previous poll, to the buttons, the cells of
// both boards and the close box.
void Poll();

// The program: draws the main screen and polls until the close box ends it with exit code 0.
void MainLoop();

}  // namespace app
