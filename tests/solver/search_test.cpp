#include "solver/search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/run.h"
#include "tests/solver/path_checks.h"

namespace solver {
namespace {

class SearchTest : public testing::Test {
 protected:
  pc::RecordHeap& heap() { return pc_.run().heap(); }

  hosts::headless::HeadlessMachine pc_;
  platform::CurrentRunScope current_{pc_.run()};
  SearchPath path_;
  std::int16_t count_ = -7;
};

TEST_F(SearchTest, EqualBoardsArePrintedAndLeaveTheCountAtOneWithAnEmptyPath) {
  const Board start{{2, 8, 3, 1, 6, 4, 7, 0, 5}};
  SolvePuzzle(start, start, path_, count_);
  EXPECT_EQ(count_, 1);
  EXPECT_EQ(path_.head, nullptr);
  EXPECT_EQ(heap().LiveRecords(), 0u);
  EXPECT_EQ(pc_.host().output(), "\r\n   2   8   3\r\n   1   6   4\r\n   7   0   5");
}

struct NodeFields {
  BlankMove move;
  std::uint8_t tile;
  std::uint8_t cell;
  bool operator==(const NodeFields&) const = default;
  friend void PrintTo(const NodeFields& fields, std::ostream* out) {
    *out << "(move " << int{fields.move} << ", tile " << int{fields.tile} << ", cell "
         << int{fields.cell} << ")";
  }
};

struct SolveCase {
  Board start;
  std::vector<NodeFields> moves;  // the nodes after the first
  friend void PrintTo(const SolveCase& solve_case, std::ostream* out) {
    PrintTo(solve_case.start, out);
  }
};

class SolveCaseTest : public SearchTest, public testing::WithParamInterface<SolveCase> {};

TEST_P(SolveCaseTest, FindsTheFirstShortestLineInMoveOrder) {
  const Board start = GetParam().start;
  SolvePuzzle(start, kOrderedBoard, path_, count_);
  EXPECT_EQ(count_, static_cast<std::int16_t>(GetParam().moves.size()));
  ExpectSolutionPath(path_, start, kOrderedBoard, count_);
  std::vector<NodeFields> fields;
  for (const PathNode* node = path_.head->next; node != nullptr; node = node->next) {
    fields.push_back({node->move, node->tile, node->cell});
  }
  EXPECT_EQ(fields, GetParam().moves);
  FreePath(path_);
  EXPECT_EQ(heap().LiveRecords(), 0u);
}

// The blank's moves worked out by hand. From 1,2,3,4,0,8,7,6,5 both right-down-left-up-right-
// down and down-right-up-left-down-right take six moves; the first in move order wins.
INSTANTIATE_TEST_SUITE_P(Boards, SolveCaseTest,
                         testing::Values(SolveCase{{{1, 2, 3, 4, 5, 6, 7, 0, 8}}, {{kRight, 8, 9}}},
                                         SolveCase{{{1, 2, 3, 4, 5, 6, 0, 7, 8}},
                                                   {{kRight, 7, 8}, {kRight, 8, 9}}},
                                         SolveCase{{{1, 2, 3, 4, 5, 0, 7, 8, 6}}, {{kDown, 6, 9}}},
                                         SolveCase{{{1, 2, 3, 4, 0, 8, 7, 6, 5}},
                                                   {{kRight, 8, 6},
                                                    {kDown, 5, 9},
                                                    {kLeft, 6, 8},
                                                    {kUp, 8, 5},
                                                    {kRight, 5, 6},
                                                    {kDown, 6, 9}}}));

// The caller's boards stay as they were because the search is handed copies: a signature that
// took them by reference would let it work on the caller's board itself.
static_assert(
    std::is_same_v<decltype(&SolvePuzzle), void (*)(Board, Board, SearchPath&, std::int16_t&)>);

TEST_F(SearchTest, TheSecondNodeOfAOneMoveSolutionHoldsTheStartBoard) {
  const Board start{{1, 2, 3, 4, 5, 6, 7, 0, 8}};
  SolvePuzzle(start, kOrderedBoard, path_, count_);
  ASSERT_NE(path_.head, nullptr);
  ASSERT_NE(path_.head->next, nullptr);
  EXPECT_EQ(path_.head->next->board, start);
  EXPECT_EQ(path_.head->next->next, nullptr);
  FreePath(path_);
}

TEST_F(SearchTest, SolvesTowardsAnyGoalNotOnlyTheOrderedOne) {
  const Board start = kOrderedBoard;
  const Board goal{{1, 2, 3, 4, 5, 6, 0, 7, 8}};
  SolvePuzzle(start, goal, path_, count_);
  EXPECT_EQ(count_, 2);
  EXPECT_EQ(MovesOf(path_), (std::vector<BlankMove>{kLeft, kLeft}));
  ExpectSolutionPath(path_, start, goal, count_);
  FreePath(path_);
}

TEST(PrintBoardTest, WritesThreeRowsOfFourCharacterFieldsEachAfterALineBreak) {
  hosts::headless::HeadlessMachine pc;
  const hosts::headless::RunResult run = pc.Run([] {
    PrintBoard(kOrderedBoard);
    PrintBoard(Board{{0, 8, 7, 6, 5, 4, 3, 2, 1}});
  });
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output,
            "\r\n   1   2   3\r\n   4   5   6\r\n   7   8   0"
            "\r\n   0   8   7\r\n   6   5   4\r\n   3   2   1");
  EXPECT_EQ(run.error, "");
}

// The runtime's report of a failure: error number, the failing place, line break.
MATCHER_P(RuntimeErrorReport, number, "") {
  return testing::ExplainMatchResult(testing::MatchesRegex("Runtime error " + std::string(number) +
                                                           " at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n"),
                                     arg, result_listener);
}

TEST(SolvePuzzleEndsTest, AFailedBoardPrintEndsTheProgramWithError101) {
  hosts::headless::HeadlessMachine pc;
  pc.host().FailConsoleWrites(pc::ConsoleStream::kOutput);
  SearchPath path;
  std::int16_t count = 0;
  const hosts::headless::RunResult run =
      pc.Run([&] { SolvePuzzle(Board{{1, 2, 3, 4, 5, 6, 7, 0, 8}}, kOrderedBoard, path, count); });
  EXPECT_EQ(run.exit_code, 101);
  EXPECT_THAT(run.error, RuntimeErrorReport("101"));
  EXPECT_EQ(path.head, nullptr) << "the search never started";
}

// The nodes met from `node` along `link` (next or prev), and the last of them.
struct LinkWalk {
  int nodes = 0;
  const PathNode* last = nullptr;
};

LinkWalk WalkLinks(const PathNode* node, PathNode* PathNode::* link) {
  LinkWalk walk;
  for (; node != nullptr; node = node->*link) {
    ++walk.nodes;
    walk.last = node;
  }
  return walk;
}

TEST(SolvePuzzleEndsTest, RunningOutOfHeapDuringTheSearchEndsWithError203) {
  hosts::headless::HeadlessMachine pc;
  // Room for the start node and four moves: the solution needs six.
  pc.run().heap().SetLimit(5);
  SearchPath path;
  std::int16_t count = 0;
  const hosts::headless::RunResult run =
      pc.Run([&] { SolvePuzzle(Board{{1, 2, 3, 4, 0, 8, 7, 6, 5}}, kOrderedBoard, path, count); });
  EXPECT_EQ(run.exit_code, 203);
  EXPECT_THAT(run.error, RuntimeErrorReport("203"));
  EXPECT_EQ(count, 5) << "the overflow came while searching five moves deep";
  // The path holds the line being followed, the start node and four moves, with its tail on
  // the last of them: walked back along the prev links from there, it reaches the head.
  const LinkWalk forwards = WalkLinks(path.head, &PathNode::next);
  EXPECT_EQ(forwards.nodes, 5);
  EXPECT_EQ(path.tail, forwards.last);
  const LinkWalk backwards = WalkLinks(path.tail, &PathNode::prev);
  EXPECT_EQ(backwards.nodes, 5);
  EXPECT_EQ(backwards.last, path.head);
  EXPECT_EQ(pc.run().heap().LiveRecords(), 5u);
}

}  // namespace
}  // namespace solver
