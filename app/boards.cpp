#include "app/boards.h"

#include <string>

#include "image/bitmap.h"
#include "mouse/mouse.h"
#include "solver/moves.h"

namespace app {
namespace {

// A cell the blank reaches in one move: directly below or above it, or beside it in the same
// row (cells 3 and 4, and 6 and 7, differ by one but lie at the ends of two rows). A number off
// the board is no cell at all.
bool IsNeighbourOfBlank(std::uint8_t cell, std::uint8_t blank) {
  if (cell == solver::kNoCell) return false;
  for (solver::BlankMove move = solver::kUp; move <= solver::kLeft; ++move) {
    if (solver::LandingCell(blank, move) == cell) return true;
  }
  return false;
}

std::string TilePictureName(std::uint8_t tile) { return std::to_string(tile) + ".bmp"; }

}  // namespace

void ResetBoards() {
  State().PlayBoard = solver::kOrderedBoard;
  State().GoalBoard = solver::kOrderedBoard;
}

void CellToColRow(std::uint8_t cell, std::uint8_t& column, std::uint8_t& row) {
  column = static_cast<std::uint8_t>((cell - 1) % 3 + 1);
  row = static_cast<std::uint8_t>((cell - 1) / 3 + 1);
}

Rect CellRect(std::int16_t left, std::uint8_t cell) {
  std::uint8_t column = 0;
  std::uint8_t row = 0;
  CellToColRow(cell, column, row);
  return {static_cast<std::int16_t>(kCellSize * (column - 1) + left),
          static_cast<std::int16_t>(kCellSize * (row - 1) + kBoardTop),
          static_cast<std::int16_t>(kCellSize * column + left),
          static_cast<std::int16_t>(kCellSize * row + kBoardTop)};
}

void DrawCell(solver::Board board, std::int16_t left, std::uint8_t place_cell,
              std::uint8_t picture_cell) {
  std::uint8_t column = 0;
  std::uint8_t row = 0;
  CellToColRow(place_cell, column, row);
  const auto x = static_cast<std::int16_t>(left + kCellSize * (column - 1) + kTileInset);
  const auto y = static_cast<std::int16_t>(kBoardTop + kTileInset + kCellSize * (row - 1));
  image::DrawBitmap(x, y, TilePictureName(board[picture_cell]));
}

void DrawBoard(std::int16_t left, solver::Board board) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) DrawCell(board, left, cell, cell);
}

void SlideTile(solver::Board& board, std::int16_t left, std::uint8_t cell) {
  const std::uint8_t blank = solver::FindBlankOrNoCell(board);
  // Every board holds the blank once; a board without one (never made by the program) has no
  // neighbour to slide.
  if (blank == solver::kNoCell || !IsNeighbourOfBlank(cell, blank)) return;
  mouse::HideMouse();
  DrawCell(board, left, cell, blank);
  DrawCell(board, left, blank, cell);
  mouse::ShowMouse();
  solver::SwapCells(board, cell, blank);
}

}  // namespace app
