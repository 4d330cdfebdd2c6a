#pragma once

#include <cstdint>

#include "solver/board.h"

namespace app {

// The board the user plays and the arrangement to reach. Both are all zero when the program
// starts; the main screen puts them into the ordered arrangement before their first use.
extern solver::Board PlayBoard;
extern solver::Board GoalBoard;

// The left edges that identify the two boards on the screen.
inline constexpr std::int16_t kPlayBoardLeft = 30;
inline constexpr std::int16_t kGoalBoardLeft = 360;
// Both boards' grids start here; each cell is a 60-pixel square.
inline constexpr std::int16_t kBoardTop = 80;
inline constexpr std::int16_t kCellSize = 60;

// The first cell, counting from cell 1, that holds the blank; kNoBlank for a board without one
// (which the program never makes: every change to a board exchanges two cells).
inline constexpr std::uint8_t kNoBlank = 0;
std::uint8_t FindBlankCell(const solver::Board& board);

// Puts both boards into the ordered arrangement 1..8 with the blank in cell 9.
void ResetBoards();

void CellToColRow(std::uint8_t cell, std::uint8_t& column, std::uint8_t& row);

// Draws the picture of the tile in `picture_cell` at the screen place of `place_cell`.
void DrawCell(solver::Board board, std::int16_t left, std::uint8_t place_cell,
              std::uint8_t picture_cell);

// Draws cells 1 to 9 in order, each with its own tile's picture.
void DrawBoard(std::int16_t left, solver::Board board);

// Slides the tile in `cell` into the blank when the two are neighbours: both cells are redrawn
// with the pointer hidden, then the board is changed. Any other cell does nothing at all.
void SlideTile(solver::Board& board, std::int16_t left, std::uint8_t cell);

}  // namespace app
