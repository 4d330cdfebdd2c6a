#pragma once

#include <cstdint>

#include "solver/board.h"
#include "solver/search_path.h"

namespace solver {

// Finds a shortest line of blank moves from `start` to `goal` by iterative deepening (limits
// 1, 2, 3, ...; moves tried up, right, down, left; no move followed by its reverse) and leaves
// it in `path`, which must be empty: the start position's node, then one node per move in
// playing order. `count` ends as the number of moves, or 1 with an empty path when the boards
// are already equal. Prints the start board first. `goal` must be reachable from `start`: the
// search has no depth bound and would not return otherwise.
void SolvePuzzle(Board start, Board goal, SearchPath& path, std::int16_t& count);

// Writes the board to standard output: a line break before each row, then every cell right
// aligned in four characters. No line break after the last row.
void PrintBoard(Board board);

}  // namespace solver
