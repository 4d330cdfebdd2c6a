#pragma once

#include <cstdint>

#include "app/program_state.h"
#include "app/screen_layout.h"
#include "solver/board.h"

namespace app {

// Puts both boards into the ordered arrangement 1..8 with the blank in cell 9.
void ResetBoards();

void CellToColRow(std::uint8_t cell, std::uint8_t& column, std::uint8_t& row);

// A cell's grid square including its grid lines, on the board whose left edge is `left`: where
// a click counts for that cell.
Rect CellRect(std::int16_t left, std::uint8_t cell);

// Draws the picture of the tile in `picture_cell` at the screen place of `place_cell`.
void DrawCell(solver::Board board, std::int16_t left, std::uint8_t place_cell,
              std::uint8_t picture_cell);

// Draws cells 1 to 9 in order, each with its own tile's picture.
void DrawBoard(std::int16_t left, solver::Board board);

// Slides the tile in `cell` into the blank when the two are neighbours: both cells are redrawn
// with the pointer hidden, then the board is changed. Any other cell does nothing at all.
void SlideTile(solver::Board& board, std::int16_t left, std::uint8_t cell);

}  // namespace app
