// What the solver's benchmarks measure, natively and in WebAssembly: the boards, each solved
// on the current machine (a StillHost's, so that only the search costs anything).
#pragma once

#include <cstdint>
#include <vector>

#include "pc/machine.h"
#include "platform/run.h"
#include "solver/board.h"
#include "solver/reference/plain_search.h"
#include "solver/search.h"

namespace bench {

using solver::Board;

// The hardest boards, 31 moves from the ordered board, and boards 20 moves from it picked at
// random from a breadth-first table.
inline const std::vector<Board> kHardest1 = {{{8, 6, 7, 2, 5, 4, 3, 0, 1}}};
inline const std::vector<Board> kHardest2 = {{{6, 4, 7, 8, 5, 0, 3, 2, 1}}};
inline const std::vector<Board> kTwentyMoves = {
    {{1, 7, 0, 4, 3, 6, 8, 2, 5}}, {{3, 6, 0, 2, 5, 7, 1, 8, 4}}, {{0, 8, 6, 3, 2, 5, 1, 7, 4}},
    {{4, 6, 3, 7, 2, 5, 1, 8, 0}}, {{2, 1, 3, 4, 0, 6, 8, 5, 7}}, {{0, 2, 6, 7, 4, 8, 1, 3, 5}},
    {{6, 3, 8, 1, 7, 5, 0, 4, 2}}, {{6, 2, 8, 4, 1, 3, 7, 5, 0}}};

// Solves every board to the ordered one on the current machine and frees the paths; returns
// the moves made, which are the records allocated less one start node for each board.
inline std::uint64_t SolveAll(solver::SolveFunction solve, const std::vector<Board>& starts) {
  pc::RecordHeap& heap = platform::CurrentRun().heap();
  const std::uint64_t allocations_before = heap.Allocations();
  for (const Board& start : starts) {
    solver::SearchPath path;
    std::int16_t count = 0;
    solve(start, solver::kOrderedBoard, path, count);
    solver::FreePath(path);
  }
  return heap.Allocations() - allocations_before - starts.size();
}

}  // namespace bench
