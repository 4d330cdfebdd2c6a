#include "solver/moves.h"

namespace solver {
namespace {

constexpr std::uint8_t kBlank = 0;

}  // namespace

std::uint8_t FindBlank(Board board) {
  std::uint8_t cell = 0;
  bool seen = false;
  while (cell < 9 && !seen) {
    ++cell;
    seen = board[cell] == kBlank;
  }
  return cell;
}

void CheckMove(Board board, BlankMove move, bool& legal, std::uint8_t& target) {
  legal = false;
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (board[cell] != kBlank) continue;
    const std::uint8_t landing = LandingCell(cell, move);
    if (landing != kNoCell) {
      legal = true;
      target = landing;
    }
    return;
  }
}

bool BoardsEqual(Board a, Board b) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (a[cell] != b[cell]) return false;
  }
  return true;
}

}  // namespace solver
