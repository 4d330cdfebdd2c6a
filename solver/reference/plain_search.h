#pragma once

#include <cstdint>

#include "solver/board.h"
#include "solver/search_path.h"

namespace solver {

// SolvePuzzle written as its steps read, one call for each: CheckMove for every move tried,
// FindBlank, AppendNode and SwapCells for every move made, SwapCells and RemoveLastNode for
// every move taken back, BoardsEqual after each move. Slow and plain: the reference the fast
// search is held to, path, count and records allocated alike.
void PlainSolvePuzzle(Board start, Board goal, SearchPath& path, std::int16_t& count);

// SolvePuzzle or PlainSolvePuzzle, for the tests and benchmarks that run either.
using SolveFunction = void (*)(Board, Board, SearchPath&, std::int16_t&);

}  // namespace solver
