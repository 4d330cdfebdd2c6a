#pragma once

#include <cstdint>

#include "app/status.h"
#include "mouse/mouse.h"
#include "solver/board.h"
#include "solver/search_path.h"

namespace app {

// Every global of the program's main part, in one record: a global added here is put back by
// the same assignment as the others. All zero when the program is loaded.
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
extern ProgramState State;

// The globals by the names the program uses for them.
inline constinit solver::Board& PlayBoard = State.PlayBoard;
inline constinit solver::Board& GoalBoard = State.GoalBoard;
inline constinit std::uint8_t& HoverButton = State.HoverButton;
inline constinit std::uint8_t& PrevHoverButton = State.PrevHoverButton;
inline constinit mouse::PressInfo& LeftPress = State.LeftPress;
inline constinit std::uint8_t& StepCount = State.StepCount;
inline constinit solver::SearchPath& Solution = State.Solution;
inline constinit solver::PathNode*& PlayCursor = State.PlayCursor;
inline constinit std::int16_t& MoveCount = State.MoveCount;
inline constinit TimeOfDay& EntryTime = State.EntryTime;
inline constinit TimeOfDay& SearchTime = State.SearchTime;
inline constinit TimeOfDay& FinishTime = State.FinishTime;

// Puts every global of the program (boards, buttons, status, solution, mouse registers, picture
// and victory screen state) back to what it holds when the program is loaded: zero. A solution
// still held is dropped, not freed: its nodes belong to the heap of the machine that ran the
// previous program, which releases them with it.
void ResetProgramState();

// The game as a freshly loaded program runs it: every global as at load, then the main loop.
void PlayGame();

}  // namespace app
