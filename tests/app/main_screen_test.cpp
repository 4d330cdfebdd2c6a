/*
 * Checks the main screen by sampling its pixels and comparing the order in which files are opened.
 * Each test runs the complete drawing on a fresh headless machine and then reads the finished
 * screen, so a pixel counts only by its last colour. The tests differ in the pictures they supply
 * beforehand: none, to see the frame and grids bare; the nine tiles, to see the boards filled; or
 * a small solid square for each of the other pictures, to find where each one lands.
 */
#include "app/main_screen.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/boards.h"
#include "app/buttons.h"
#include "tests/app/game_machine.h"

namespace app_test {
namespace {

using ::testing::ElementsAreArray;

// ColorAt keeps the low four bits of a pixel, so expected colours run from 0 to 15.
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kWhite = 15;

using MainScreenTest = GameMachineTest;

struct Probe {
  int x;
  int y;
  int color;
  const char* what;
};

// What the frame and grid steps leave on the screen, worked out from the drawing order: later
// steps overwrite earlier ones where they meet.
constexpr Probe kFrameProbes[] = {
    {5, 5, kBlack, "backdrop"},
    {100, 40, kLightGrey, "title bar fill"},
    {529, 45, kLightGrey, "title bar fill next to the close box"},
    {530, 45, kWhite, "close box left edge"},
    {540, 48, kBlack, "close box inside, not filled"},
    {300, 38, kDarkGrey, "title bar top shading over the white outline"},
    {300, 39, kDarkGrey, "second shading line"},
    {10, 39, kWhite, "title bar left outline below the shading"},
    {9, 38, kWhite, "outer left outline"},
    {300, 58, kWhite, "title bar bottom outline"},
    {300, 59, kDarkGrey, "body top shading"},
    {300, 60, kDarkGrey, "body top shading, inner"},
    {9, 59, kWhite, "body outer corner, left of the shading"},
    {10, 60, kWhite, "body inner corner"},
    {550, 59, kWhite, "right inner edge over the end of the top shading"},
    {550, 39, kWhite, "right inner edge"},
    {550, 281, kWhite, "body outer bottom"},
    {100, 100, kLightGrey, "body fill"},
    {60, 110, kLightGrey, "play board cell 1, no picture"},
    {300, 270, kLightGrey, "body fill below the buttons"},
    {300, 281, kWhite, "body bottom outline"},
    {300, 282, kBlack, "below the window"},
    {552, 100, kBlack, "right of the window"},
    {100, 300, kBlack, "status area"},
};

TEST_F(MainScreenTest, WithoutPicturesOnlyTheFrameAndGridsAreDrawnAndTheProgramGoesOn) {
  RunInGraphicsMode([] { app::DrawMainScreen(); });
  // A wrong probe does not end the loop, so one run reports them all, each by its `what`.
  for (const Probe& probe : kFrameProbes) {
    EXPECT_EQ(ColorAt(probe.x, probe.y), probe.color)
        << probe.what << " (" << probe.x << ", " << probe.y << ")";
  }
  // The right-hand edge ends white over the dark grey drawn down it earlier.
  for (int y = 38; y <= 281; ++y) EXPECT_EQ(ColorAt(551, y), kWhite) << "y " << y;
  // Grid lines of both boards.
  for (const int x : {30, 90, 150, 210, 360, 420, 480, 540}) {
    // ASSERT leaves the test at the first wrong pixel; a missing line would otherwise fail 181
    // times, once for each y from 80 to 260.
    for (int y = 80; y <= 260; ++y) ASSERT_EQ(ColorAt(x, y), kWhite) << x << ", " << y;
  }
  for (const int y : {80, 140, 200, 260}) {
    for (int x = 30; x <= 210; ++x) ASSERT_EQ(ColorAt(x, y), kWhite) << x << ", " << y;
    for (int x = 360; x <= 540; ++x) ASSERT_EQ(ColorAt(x, y), kWhite) << x << ", " << y;
  }
}

TEST_F(MainScreenTest, OpensEveryPictureInStepOrderAndShowsThePointerOnceAtTheEnd) {
  RunInGraphicsMode([] { app::DrawMainScreen(); });
  // The test adds no pictures, so these are attempts to open, and the order can be checked without
  // any file. The whole list is 13 names, then 9 tiles for each board, then one pointer entry.
  std::vector<std::string> expected = {"open warna",        "open judul.bmp",   "open silang.bmp",
                                       "open n1.bmp",       "open input.bmp",   "open solusi.bmp",
                                       "open simulasi.bmp", "open next.bmp",    "open langkah.bmp",
                                       "open mulai.bmp",    "open selesai.bmp", "open copy.bmp",
                                       "open nama.bmp"};
  for (int board = 0; board < 2; ++board) {
    for (int cell = 1; cell <= 9; ++cell)
      expected.push_back("open " + std::to_string(cell % 9) + ".bmp");
  }
  expected.push_back("show");
  // The match is exact, so a hide anywhere, or a show before the last picture, fails too.
  EXPECT_THAT(DrawingLog(), ElementsAreArray(expected));
  EXPECT_TRUE(pc_.machine().mouse().ReadPointer().shown);
  EXPECT_EQ(app::State().HoverButton, app::kNoButton);
}

TEST_F(MainScreenTest, PutsBothBoardsBackInOrderAndDrawsTheirTiles) {
  for (int tile = 0; tile <= 8; ++tile) {
    pictures_.AddSolidPicture(std::to_string(tile) + ".bmp", 59, 59,
                              static_cast<std::uint8_t>(tile + 2));
  }
  // Both boards start out of order, so they can only come out ordered if drawing the screen resets
  // them.
  app::State().PlayBoard = {{0, 8, 7, 6, 5, 4, 3, 2, 1}};
  app::State().GoalBoard = {{1, 2, 3, 4, 5, 6, 7, 0, 8}};
  RunInGraphicsMode([] { app::DrawMainScreen(); });
  EXPECT_EQ(app::State().PlayBoard, solver::kOrderedBoard);
  EXPECT_EQ(app::State().GoalBoard, solver::kOrderedBoard);
  for (const int left : {30, 360}) {
    for (int cell = 1; cell <= 9; ++cell) {
      const int x = left + 60 * ((cell - 1) % 3) + 1;
      const int y = 81 + 60 * ((cell - 1) / 3);
      EXPECT_EQ(ColorAt(x, y), cell % 9 + 2) << left << " cell " << cell;
      // A tile 59 pixels wide that starts at x ends at x + 58.
      EXPECT_EQ(ColorAt(x + 58, y + 58), cell % 9 + 2) << left << " cell " << cell;
      // One pixel to the left is the grid line, which must survive the tiles: for the second
      // column of the board at 30 that is x 90.
      EXPECT_EQ(ColorAt(x - 1, y), kWhite) << left << " cell " << cell;
    }
  }
}

struct PicturePlace {
  const char* name;
  int x;
  int y;
  int color;
};

// Each picture 3x3 of its own colour at its place; the probe is its bottom-left pixel, which no
// later step draws over. "warna" is blue: the black flood fill that follows it stops at blue.
constexpr PicturePlace kPicturePlaces[] = {
    {"judul.bmp", 10, 38, 2},     {"silang.bmp", 528, 38, 3},    {"input.bmp", 240, 80, 4},
    {"solusi.bmp", 240, 115, 5},  {"simulasi.bmp", 240, 150, 6}, {"next.bmp", 240, 185, 9},
    {"langkah.bmp", 20, 300, 10}, {"mulai.bmp", 20, 325, 11},    {"selesai.bmp", 20, 350, 12},
    {"copy.bmp", 520, 450, 13},   {"nama.bmp", 20, 450, 14},
};

TEST_F(MainScreenTest, DrawsEachPictureAtItsPlace) {
  // Colours 2 to 6 and 9 to 14 leave out blue and the frame's black, greys and white, so neither
  // can be mistaken for a picture.
  for (const PicturePlace& picture : kPicturePlaces) {
    pictures_.AddSolidPicture(picture.name, 3, 3, static_cast<std::uint8_t>(picture.color));
  }
  pictures_.AddSolidPicture("warna", 5, 5, kBlue);
  // Drawn after "warna" and over its top left corner: of the blue square from 1 to 5 this covers 1
  // to 3, and the rest stays blue in an L shape.
  pictures_.AddSolidPicture("n1.bmp", 3, 3, kDarkGrey);
  RunInGraphicsMode([] { app::DrawMainScreen(); });
  for (const PicturePlace& picture : kPicturePlaces) {
    EXPECT_EQ(ColorAt(picture.x, picture.y + 2), picture.color) << picture.name;
    EXPECT_EQ(ColorAt(picture.x + 2, picture.y + 2), picture.color) << picture.name;
  }
  EXPECT_EQ(ColorAt(1, 1), kDarkGrey) << "n1.bmp over warna";
  EXPECT_EQ(ColorAt(3, 3), kDarkGrey) << "n1.bmp over warna";
  EXPECT_EQ(ColorAt(5, 5), kBlue) << "warna, kept by the flood fill";
  EXPECT_EQ(ColorAt(1, 5), kBlue) << "warna's first column";
  EXPECT_EQ(ColorAt(5, 1), kBlue) << "warna's first row";
  // One pixel past the square, to the right and below, the screen must be black again, which
  // bounds the size of "warna".
  EXPECT_EQ(ColorAt(6, 5), kBlack) << "right of warna";
  EXPECT_EQ(ColorAt(5, 6), kBlack) << "below warna";
}

}  // namespace
}  // namespace app_test
