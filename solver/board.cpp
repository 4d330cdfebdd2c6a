/*
 * Exchanges two cells by their 1-based numbers; a equal to b changes nothing.
 */
#include "solver/board.h"

#include <utility>

namespace solver {

void SwapCells(Board& board, std::uint8_t a, std::uint8_t b) { std::swap(board[a], board[b]); }

}  // namespace solver
