#pragma once

#include <cstdint>

#include "app/status.h"
#include "mouse/mouse.h"
#include "platform/program_globals.h"
#include "solver/board.h"
#include "solver/search_path.h"

namespace app {

// Every global of the program's main part, in one record kept by the run: a global added here
// starts each run at zero as the others do, and no run sees another's.
struct ProgramState {
  // The board the user plays and the arrangement to reach; the main screen puts them into the
  // ordered arrangement before their first use.
  solver::Board PlayBoard;
  solver::Board GoalBoard;
  // The highlighted button (1..4, or kNoButton), and its value when the current poll began.
  // The main screen sets HoverButton to kNoButton.
  std::uint8_t HoverButton;
  std::uint8_t PrevHoverButton;
  mouse::PressInfo LeftPress;    // the left button's presses, read once per poll
  std::uint8_t StepCount;        // clicks on PlayBoard cells since the last scramble
  solver::SearchPath Solution;   // the solution of the last search, or empty
  solver::PathNode* PlayCursor;  // the move of Solution played next, or none
  std::int16_t MoveCount;        // the solution's length as the search gave it back
  TimeOfDay EntryTime;           // when the pointer last entered the scramble button
  TimeOfDay SearchTime;          // when the last search started, then when it ended
  TimeOfDay FinishTime;          // when the user last reached the goal by hand
};
// The program's globals in the current run (platform::RunProgram); a run starts with them zero,
// as a freshly loaded program does.
inline ProgramState& State() { return platform::Globals<ProgramState>(); }

}  // namespace app
