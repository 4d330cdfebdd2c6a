// The two boards farthest from the ordered one, 31 moves: the fast search and the plain one make
// every one of the well over a hundred million moves of the search alike.
#include <gtest/gtest.h>

#include <cstdint>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/run.h"
#include "tests/solver/search_runs.h"

namespace solver {
namespace {

struct HardestBoard {
  Board start;
  std::uint64_t allocations;  // counted by a walk of the search's lines of its own
  friend void PrintTo(const HardestBoard& board, std::ostream* out) { PrintTo(board.start, out); }
};

class HardestBoardTest : public testing::TestWithParam<HardestBoard> {
 protected:
  hosts::headless::HeadlessMachine pc_;
  platform::CurrentRunScope current_{pc_.run()};
};

TEST_P(HardestBoardTest, BothSearchesMakeTheSameMovesToTheOrderedBoard) {
  const SearchRun run = ExpectSearchesAgree(GetParam().start, kOrderedBoard, pc_.run().heap());
  EXPECT_EQ(run.count, 31);
  EXPECT_EQ(run.allocations, GetParam().allocations);
}

INSTANTIATE_TEST_SUITE_P(Boards, HardestBoardTest,
                         testing::Values(HardestBoard{{{8, 6, 7, 2, 5, 4, 3, 0, 1}}, 146'297'353},
                                         HardestBoard{{{6, 4, 7, 8, 5, 0, 3, 2, 1}}, 142'213'278}));

}  // namespace
}  // namespace solver
