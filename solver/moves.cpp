/*
 * Answers questions about a board by scanning its cells and looking moves up in the landing table.
 */
#include "solver/moves.h"

namespace solver {
namespace {

constexpr std::uint8_t kBlank = 0;

}  // namespace

std::uint8_t FindBlankOrNoCell(Board board) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (board[cell] == kBlank) return cell;
  }
  return kNoCell;
}

std::uint8_t FindBlank(Board board) {
  const std::uint8_t blank = FindBlankOrNoCell(board);
  return blank == kNoCell ? 9 : blank;
}

void CheckMove(Board board, BlankMove move, bool& legal, std::uint8_t& target) {
  // FindBlank would answer 9 for a board without a blank and let kUp land on 6; kNoCell selects
  // the table's empty row, so every move is illegal.
  const std::uint8_t landing = LandingCell(FindBlankOrNoCell(board), move);
  legal = landing != kNoCell;
  if (legal) target = landing;
}

bool BoardsEqual(Board a, Board b) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (a[cell] != b[cell]) return false;
  }
  return true;
}

}  // namespace solver
