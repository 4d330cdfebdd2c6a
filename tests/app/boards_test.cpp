/*
 * Checks how the boards are reset, drawn and changed by a slide, judging by the board array, the
 * screen pixels and the device log. The fixture writes a solid square of its own colour for each
 * tile, so one pixel tells which tile stands there. Tests that draw do so inside a run of the
 * headless machine and look at the results after it ends. One parameterised test takes every
 * pairing of blank and chosen cell.
 */
#include "app/boards.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/game_machine.h"

namespace app_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Grid lines stand 60 pixels apart, which leaves 59 between them: with lines at 360 and 420, a
// tile fills 361 to 419.
constexpr int kTileSize = 59;

// Tile v is drawn as a square of colour index v + 2, so every tile shows apart from the black
// background and from the others.
int TileColor(int tile) { return tile + 2; }

class BoardsTest : public GameMachineTest {
 protected:
  BoardsTest() {
    for (int tile = 0; tile <= 8; ++tile) {
      pictures_.AddSolidPicture(std::to_string(tile) + ".bmp", kTileSize, kTileSize,
                                static_cast<std::uint8_t>(TileColor(tile)));
    }
  }

  // Whether the cell's place on the board at `left` shows `tile`: its picture fills the square
  // one pixel inside the grid lines, and no more.
  void ExpectTileAt(int left, int cell, int tile) {
    // Cell 5 of the board at 360 is column 1, row 1 counted from 0, so its picture starts at (421,
    // 141).
    const int x = left + 60 * ((cell - 1) % 3) + 1;
    const int y = 81 + 60 * ((cell - 1) / 3);
    EXPECT_EQ(ColorAt(x, y), TileColor(tile)) << "cell " << cell;
    EXPECT_EQ(ColorAt(x + kTileSize - 1, y + kTileSize - 1), TileColor(tile)) << "cell " << cell;
    // This pixel lies where two grid lines would cross. These tests draw no grid, and no
    // neighbouring tile reaches it, so a colour here means a picture placed too far up and left.
    EXPECT_EQ(ColorAt(x - 1, y - 1), 0) << "cell " << cell;
  }
};

// The ordered board with its blank moved to `blank` by exchanging cells 9 and `blank`.
solver::Board BoardWithBlankIn(std::uint8_t blank) {
  solver::Board board = solver::kOrderedBoard;
  solver::SwapCells(board, 9, blank);
  return board;
}

TEST(BoardsModelTest, ResetPutsBothBoardsInOrderWhateverTheyHeld) {
  hosts::headless::HeadlessMachine pc;
  const platform::CurrentRunScope current(pc.run());
  app::State().PlayBoard = {{8, 7, 6, 5, 4, 3, 2, 1, 0}};
  app::State().GoalBoard = {{0, 1, 2, 3, 4, 5, 6, 7, 8}};
  app::ResetBoards();
  const solver::Board ordered{{1, 2, 3, 4, 5, 6, 7, 8, 0}};
  EXPECT_EQ(app::State().PlayBoard, ordered);
  EXPECT_EQ(app::State().GoalBoard, ordered);
}

TEST(BoardsModelTest, CellToColRowCountsRowsOfThree) {
  const int expected[9][2] = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2},
                              {3, 2}, {1, 3}, {2, 3}, {3, 3}};
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    // Zero is no valid column or row, so an output left unwritten fails.
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    app::CellToColRow(cell, column, row);
    EXPECT_EQ(column, expected[cell - 1][0]) << "cell " << int{cell};
    EXPECT_EQ(row, expected[cell - 1][1]) << "cell " << int{cell};
  }
}

TEST_F(BoardsTest, DrawBoardDrawsEveryTileOnePixelInsideItsGridSquareInCellOrder) {
  RunInGraphicsMode([] { app::DrawBoard(app::kGoalBoardLeft, solver::kOrderedBoard); });
  EXPECT_THAT(DrawingLog(),
              ElementsAre("open 1.bmp", "open 2.bmp", "open 3.bmp", "open 4.bmp", "open 5.bmp",
                          "open 6.bmp", "open 7.bmp", "open 8.bmp", "open 0.bmp"));
  for (int cell = 1; cell <= 9; ++cell) ExpectTileAt(360, cell, cell % 9);
  // Literal positions back up the helper's arithmetic: 481 is 360 + 2 * 60 + 1, and 201 is 81 + 2
  // * 60.
  EXPECT_EQ(ColorAt(361, 81), TileColor(1));
  EXPECT_EQ(ColorAt(481, 201), TileColor(0));
}

TEST_F(BoardsTest, SlideIntoTheBlankInCellNineRedrawsBothCellsBetweenHideAndShow) {
  app::State().PlayBoard = solver::kOrderedBoard;
  RunInGraphicsMode([] {
    app::DrawBoard(app::kPlayBoardLeft, app::State().PlayBoard);
    app::SlideTile(app::State().PlayBoard, app::kPlayBoardLeft, 8);
  });
  EXPECT_EQ(app::State().PlayBoard, (solver::Board{{1, 2, 3, 4, 5, 6, 7, 0, 8}}));
  std::vector<std::string> slide = DrawingLog();
  slide.erase(slide.begin(), slide.begin() + 9);  // the board drawn first
  EXPECT_THAT(slide, ElementsAre("hide", "open 0.bmp", "open 8.bmp", "show"));
  ExpectTileAt(30, 8, 0);
  ExpectTileAt(30, 9, 8);
  // The mouse driver keeps a counter that hiding lowers and showing raises, so the pair brings a
  // pointer that was hidden before back to hidden.
  EXPECT_FALSE(pc_.machine().mouse().ReadPointer().shown);  // hidden and shown once: as before
}

struct SlideCase {
  std::uint8_t blank;
  std::uint8_t cell;
};

class SlideTileTest : public BoardsTest, public ::testing::WithParamInterface<SlideCase> {};

// Neighbours on the 3x3 grid: one step along a row or a column, never across a row's end.
bool AreGridNeighbours(int a, int b) {
  // Cells 3 and 4 are consecutive numbers but lie 2 columns and 1 row apart, a sum of 3, so they
  // do not count. A cell compared with itself gives 0.
  const int column_distance = std::abs((a - 1) % 3 - (b - 1) % 3);
  const int row_distance = std::abs((a - 1) / 3 - (b - 1) / 3);
  return column_distance + row_distance == 1;
}

TEST_P(SlideTileTest, OnlyANeighbourOfTheBlankSlides) {
  const auto [blank, cell] = GetParam();
  const solver::Board before = BoardWithBlankIn(blank);
  solver::Board board = before;
  RunInGraphicsMode([&] { app::SlideTile(board, app::kGoalBoardLeft, cell); });
  // Of the 81 pairs, 24 are neighbours; the other 57 include the blank's own cell and must leave
  // board, screen and log alone.
  if (AreGridNeighbours(blank, cell)) {
    solver::Board expected = before;
    solver::SwapCells(expected, blank, cell);
    EXPECT_EQ(board, expected);
    EXPECT_THAT(DrawingLog(), ElementsAre("hide", "open 0.bmp",
                                          "open " + std::to_string(before[cell]) + ".bmp", "show"));
    ExpectTileAt(360, cell, 0);
    ExpectTileAt(360, blank, before[cell]);
  } else {
    EXPECT_EQ(board, before);
    EXPECT_THAT(DrawingLog(), IsEmpty());
    EXPECT_EQ(ColorAt(361 + 60 * ((cell - 1) % 3), 81 + 60 * ((cell - 1) / 3)), 0);
  }
}

std::vector<SlideCase> EveryBlankAndCell() {
  std::vector<SlideCase> cases;
  for (std::uint8_t blank = 1; blank <= 9; ++blank) {
    for (std::uint8_t cell = 1; cell <= 9; ++cell) cases.push_back({blank, cell});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllCells, SlideTileTest, ::testing::ValuesIn(EveryBlankAndCell()),
                         [](const auto& case_info) {
                           return "Blank" + std::to_string(case_info.param.blank) + "Cell" +
                                  std::to_string(case_info.param.cell);
                         });

TEST_F(BoardsTest, ANumberOffTheBoardIsNoNeighbourEvenWhereTheArithmeticFits) {
  solver::Board board = solver::kOrderedBoard;  // blank in cell 9: "cell 12" would be below it
  RunInGraphicsMode([&] {
    // By columns and rows 12 would pass: (12 - 1) % 3 is 2, the blank's column, and (12 - 1) / 3
    // is 3, one past its row 2. It takes a range check to refuse it.
    for (const std::uint8_t cell : std::initializer_list<std::uint8_t>{0, 10, 12})
      app::SlideTile(board, app::kPlayBoardLeft, cell);
  });
  EXPECT_EQ(board, solver::kOrderedBoard);
  EXPECT_THAT(DrawingLog(), IsEmpty());
}

TEST_F(BoardsTest, ASlideWithoutPicturesStillChangesTheBoard) {
  std::filesystem::remove_all(pictures_.path());
  std::filesystem::create_directories(pictures_.path());
  app::State().PlayBoard = solver::kOrderedBoard;
  RunInGraphicsMode([] { app::SlideTile(app::State().PlayBoard, app::kPlayBoardLeft, 6); });
  EXPECT_EQ(app::State().PlayBoard, (solver::Board{{1, 2, 3, 4, 5, 0, 7, 8, 6}}));
  // Cell 6 starts at x 30 + 2 * 60 + 1 and y 81 + 60; a drawn blank would show colour 2 there.
  EXPECT_EQ(ColorAt(151, 141), 0);
}

}  // namespace
}  // namespace app_test
