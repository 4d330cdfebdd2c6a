#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "pc/record_heap.h"
#include "solver/board.h"
#include "solver/reference/plain_search.h"
#include "solver/search.h"
#include "solver/search_path.h"
#include "tests/solver/path_checks.h"

namespace solver {

// What one search hands back and what it cost: the moves of its path, its count, and the heap
// records it allocated, one for the start node and one for every move it made.
struct SearchRun {
  std::vector<BlankMove> moves;
  std::int16_t count;
  std::uint64_t allocations;
  bool operator==(const SearchRun&) const = default;
  friend void PrintTo(const SearchRun& run, std::ostream* out) {
    *out << "count " << run.count << ", " << run.allocations << " records, moves";
    for (BlankMove move : run.moves) *out << ' ' << int{move};
  }
};

// Runs `solve` from `start` to `goal` on the current machine, whose heap is `heap`, checks the
// path it leaves, frees it and checks that nothing stays allocated.
inline SearchRun RunSearch(SolveFunction solve, const Board& start, const Board& goal,
                           const pc::RecordHeap& heap) {
  SearchPath path;
  std::int16_t count = 0;
  const std::uint64_t allocations_before = heap.Allocations();
  solve(start, goal, path, count);
  SearchRun run{MovesOf(path), count, heap.Allocations() - allocations_before};
  if (path.head == nullptr) {
    EXPECT_EQ(count, 1) << "an empty path only for equal boards";
    EXPECT_EQ(start, goal);
  } else {
    ExpectSolutionPath(path, start, goal, count);
  }
  FreePath(path);
  EXPECT_EQ(heap.LiveRecords(), 0u);
  return run;
}

// The fast search and the plain one from `start` to `goal`: the same path, count and number of
// records allocated, which is the number of moves made plus one. Returns the fast one's run.
inline SearchRun ExpectSearchesAgree(const Board& start, const Board& goal,
                                     const pc::RecordHeap& heap) {
  const SearchRun fast = RunSearch(SolvePuzzle, start, goal, heap);
  const SearchRun plain = RunSearch(PlainSolvePuzzle, start, goal, heap);
  EXPECT_EQ(fast, plain) << "fast (left) and plain (right) searches differ";
  return fast;
}

}  // namespace solver
