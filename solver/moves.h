#pragma once

#include <array>
#include <cstdint>

#include "solver/board.h"

namespace solver {

// The cell where the blank lands after `move` from `cell`. No range test: only asked for legal
// moves.
constexpr std::uint8_t TargetCell(std::uint8_t cell, BlankMove move) {
  switch (move) {
    case kUp:
      return static_cast<std::uint8_t>(cell - 3);
    case kRight:
      return static_cast<std::uint8_t>(cell + 1);
    case kDown:
      return static_cast<std::uint8_t>(cell + 3);
    default:
      return static_cast<std::uint8_t>(cell - 1);
  }
}

// The move that takes `move` back: up and down undo each other, as do right and left; no move
// (or no direction at all) is undone by no move.
constexpr BlankMove ReverseMove(BlankMove move) {
  constexpr BlankMove kReverse[] = {kNoMove, kDown, kLeft, kUp, kRight};
  return move <= kLeft ? kReverse[move] : kNoMove;
}

// For every blank cell 1..9 and move 0..4, the landing cell, or kNoCell when the blank would
// leave the grid (or the move is no direction). Indexed [cell][move]; from kNoCell, row 0, no
// move lands anywhere.
inline constexpr std::uint8_t kNoCell = 0;
using MoveTable = std::array<std::array<std::uint8_t, 5>, 10>;

constexpr MoveTable MakeMoveTable() {
  MoveTable table{};
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    const int row = (cell - 1) / 3;
    const int column = (cell - 1) % 3;
    const bool legal[5] = {false, row > 0, column < 2, row < 2, column > 0};
    for (BlankMove move = kUp; move <= kLeft; ++move) {
      if (legal[move]) table[cell][move] = TargetCell(cell, move);
    }
  }
  return table;
}
inline constexpr MoveTable kLandingCells = MakeMoveTable();

// The landing cell of `move` from `cell`, or kNoCell when the move is illegal there.
constexpr std::uint8_t LandingCell(std::uint8_t cell, BlankMove move) {
  return cell <= 9 && move <= kLeft ? kLandingCells[cell][move] : kNoCell;
}

// The first cell, scanning 1 to 9, that holds the blank; kNoCell when none does.
std::uint8_t FindBlankOrNoCell(Board board);

// The first cell, scanning 1 to 9, that holds the blank; 9 when none does, as the search's
// lookup has always answered (it only ever sees boards that hold one).
std::uint8_t FindBlank(Board board);

// Whether the blank of `board` may make `move`; only when it may is `target` set to the cell
// where it lands. A board without a blank allows no move.
void CheckMove(Board board, BlankMove move, bool& legal, std::uint8_t& target);

// True when every cell holds the same value in both boards.
bool BoardsEqual(Board a, Board b);

}  // namespace solver
