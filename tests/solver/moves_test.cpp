/*
 * Pins down the rules of the 3 by 3 board: where the blank is, which moves it has, where they
 * land, and how boards are compared and cells swapped. Cells count from 1 to 9 row by row, and 0
 * marks the blank. CheckMove answers through two reference arguments, so its tests load them
 * beforehand with values that show whether the call wrote to them.
 */
#include "solver/moves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "tests/solver/path_checks.h"

namespace solver {
namespace {

// A board with the blank in `cell` and the tiles 1..8 in order around it.
Board BlankAt(std::uint8_t cell) {
  Board board{};
  std::uint8_t tile = 1;
  // The tile number advances only where a tile is laid, so BlankAt(5) gives 1 2 3 4 0 5 6 7 8.
  for (std::uint8_t c = 1; c <= 9; ++c) board[c] = c == cell ? 0 : tile++;
  return board;
}

struct FindBlankCase {
  Board board;
  std::uint8_t blank;
  friend void PrintTo(const FindBlankCase& find_case, std::ostream* out) {
    PrintTo(find_case.board, out);
  }
};

class FindBlankTest : public testing::TestWithParam<FindBlankCase> {};

TEST_P(FindBlankTest, FindsTheFirstCellHoldingZero) {
  EXPECT_EQ(FindBlank(GetParam().board), GetParam().blank);
}

// A board without a blank gives 9, the same answer as a blank in the last cell, so the result
// alone does not prove that there is a blank.
INSTANTIATE_TEST_SUITE_P(
    Boards, FindBlankTest,
    testing::Values(FindBlankCase{kOrderedBoard, 9},
                    FindBlankCase{{{0, 1, 2, 3, 4, 5, 6, 7, 8}}, 1},
                    FindBlankCase{{{1, 2, 3, 4, 0, 5, 6, 7, 8}}, 5},
                    FindBlankCase{{{1, 2, 3, 4, 5, 6, 7, 8, 9}}, 9},    // no blank at all
                    FindBlankCase{{{1, 0, 3, 4, 5, 0, 7, 8, 9}}, 2}));  // the first of two

// The legal moves of the blank from every cell, written out by hand: landing cell for up,
// right, down, left, 0 where the blank would leave the grid.
constexpr std::uint8_t kExpectedTargets[10][5] = {
    {},
    {0, 0, 2, 4, 0},
    {0, 0, 3, 5, 1},
    {0, 0, 0, 6, 2},
    {0, 1, 5, 7, 0},
    {0, 2, 6, 8, 4},
    {0, 3, 0, 9, 5},
    {0, 4, 8, 0, 0},
    {0, 5, 9, 0, 7},
    {0, 6, 0, 0, 8},
};

TEST(CheckMoveTest, AllowsExactlyTheMovesThatStayOnTheGrid) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    // Moves 0, 5 and 6 are no direction at all and must come out illegal from every cell.
    for (BlankMove move = 0; move <= 6; ++move) {
      // The table has no columns past kLeft, so the larger moves must not index it.
      const std::uint8_t expected = move <= kLeft ? kExpectedTargets[cell][move] : 0;
      bool legal = expected == 0;  // the call must overwrite it
      // 77 is no cell, so finding it afterwards shows that an illegal move left the target alone.
      std::uint8_t target = 77;
      CheckMove(BlankAt(cell), move, legal, target);
      SCOPED_TRACE(testing::Message() << "blank in cell " << int{cell} << ", move " << int{move});
      EXPECT_EQ(legal, expected != 0);
      EXPECT_EQ(target, expected != 0 ? expected : 77);
      if (expected != 0) {
        EXPECT_EQ(TargetCell(cell, move), expected);
      }
    }
  }
}

// Down from cell 3 lands in 6; right would leave the grid, and the 6 stays. A caller must
// therefore look at the legal flag before using the target.
TEST(CheckMoveTest, AnIllegalMoveKeepsTheTargetOfTheLastLegalOne) {
  bool legal = false;
  std::uint8_t target = 0;
  CheckMove(BlankAt(3), kDown, legal, target);
  ASSERT_TRUE(legal);
  CheckMove(BlankAt(3), kRight, legal, target);
  EXPECT_FALSE(legal);
  EXPECT_EQ(target, 6);
}

// FindBlank answers 9 for this board, and from cell 9 up and left would stay on the grid, so
// position alone is not enough to refuse them.
TEST(CheckMoveTest, ABoardWithoutBlankAllowsNoMove) {
  const Board no_blank{{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  for (BlankMove move = kUp; move <= kLeft; ++move) {
    bool legal = true;
    std::uint8_t target = 42;
    CheckMove(no_blank, move, legal, target);
    EXPECT_FALSE(legal);
    EXPECT_EQ(target, 42);
  }
}

// The blanks are in cells 7 and 9: up lands in 4 from the first, but would land in 6 from the
// second.
TEST(CheckMoveTest, UsesTheFirstBlankOfABoardWithTwo) {
  bool legal = false;
  std::uint8_t target = 0;
  CheckMove(Board{{1, 2, 3, 4, 5, 6, 0, 8, 0}}, kUp, legal, target);
  EXPECT_TRUE(legal);
  EXPECT_EQ(target, 4);
}

// One cell at a time differs, so a comparison that skipped any cell, the blank's included, would
// fail.
TEST(BoardsEqualTest, ComparesEveryCell) {
  EXPECT_TRUE(BoardsEqual(kOrderedBoard, kOrderedBoard));
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    Board changed = kOrderedBoard;
    changed[cell] = static_cast<std::uint8_t>(changed[cell] + 1);
    EXPECT_FALSE(BoardsEqual(kOrderedBoard, changed)) << "cell " << int{cell};
  }
}

TEST(SwapCellsTest, ExchangesTwoCellsAndUndoesItself) {
  Board board = kOrderedBoard;
  SwapCells(board, 9, 6);
  EXPECT_EQ(board, (Board{{1, 2, 3, 4, 5, 0, 7, 8, 6}}));
  SwapCells(board, 9, 6);
  EXPECT_EQ(board, kOrderedBoard);
  // Swapping a cell with itself must keep its tile; an exchange done by exclusive-or would wipe it
  // to 0.
  SwapCells(board, 4, 4);
  EXPECT_EQ(board, kOrderedBoard);
}

}  // namespace
}  // namespace solver
