#include "app/boards.h"

#include <string>

#include "image/bitmap.h"
#include "mouse/mouse.h"

namespace app {
namespace {

// Directly below or above the blank, or beside it in the same row: cells 3 and 4 (and 6 and 7)
// differ by one but lie at the ends of two rows. A number off the board is no cell at all.
bool IsNeighbourOfBlank(std::uint8_t cell, std::uint8_t blank) {
  if (cell < 1 || cell > 9) return false;
  std::uint8_t blank_column = 0;
  std::uint8_t blank_row = 0;
  CellToColRow(blank, blank_column, blank_row);
  return cell == blank + 3 || cell + 3 == blank || (cell + 1 == blank && blank_column != 1) ||
         (cell == blank + 1 && blank_column != 3);
}

std::string TilePictureName(std::uint8_t tile) { return std::to_string(tile) + ".bmp"; }

}  // namespace

solver::Board PlayBoard{};
solver::Board GoalBoard{};

std::uint8_t FindBlankCell(const solver::Board& board) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (board[cell] == 0) return cell;
  }
  return kNoBlank;
}

void ResetBoards() {
  PlayBoard = solver::kOrderedBoard;
  GoalBoard = solver::kOrderedBoard;
}

void CellToColRow(std::uint8_t cell, std::uint8_t& column, std::uint8_t& row) {
  column = static_cast<std::uint8_t>((cell - 1) % 3 + 1);
  row = static_cast<std::uint8_t>((cell - 1) / 3 + 1);
}

void DrawCell(solver::Board board, std::int16_t left, std::uint8_t place_cell,
              std::uint8_t picture_cell) {
  std::uint8_t column = 0;
  std::uint8_t row = 0;
  CellToColRow(place_cell, column, row);
  // One pixel inside the grid lines.
  const auto x = static_cast<std::int16_t>(left + kCellSize * (column - 1) + 1);
  const auto y = static_cast<std::int16_t>(kBoardTop + 1 + kCellSize * (row - 1));
  image::DrawBitmap(x, y, TilePictureName(board[picture_cell]));
}

void DrawBoard(std::int16_t left, solver::Board board) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) DrawCell(board, left, cell, cell);
}

void SlideTile(solver::Board& board, std::int16_t left, std::uint8_t cell) {
  const std::uint8_t blank = FindBlankCell(board);
  // Every board holds the blank once; a board without one (never made by the program) has no
  // neighbour to slide.
  if (blank == kNoBlank || !IsNeighbourOfBlank(cell, blank)) return;
  mouse::HideMouse();
  DrawCell(board, left, cell, blank);
  DrawCell(board, left, blank, cell);
  mouse::ShowMouse();
  solver::SwapCells(board, cell, blank);
}

}  // namespace app
