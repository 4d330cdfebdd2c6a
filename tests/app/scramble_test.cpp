#include "app/scramble.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/boards.h"
#include "tests/app/game_machine.h"

namespace app_test {
namespace {

constexpr int kRepetitions = 60;

class ScrambleTest : public GameMachineTest {
 protected:
  // Scrambles PlayBoard from `start` with the clock at `time_of_day_ms` and gives back the tiles
  // slid, in order, as the drawing log shows them: every slide hides the pointer, draws the
  // blank's picture where the tile was, then the tile's picture, and shows the pointer.
  std::vector<int> ScrambleFrom(const solver::Board& start, std::uint32_t time_of_day_ms) {
    app::State().PlayBoard = start;
    app::State().GoalBoard = solver::kOrderedBoard;
    pc_.host().set_time_of_day(time_of_day_ms);
    const std::size_t logged_before = DrawingLog().size();
    RunInGraphicsMode([] { app::ScrambleBoard(); });
    const std::vector<std::string> log = DrawingLog();
    std::vector<int> tiles;
    for (std::size_t i = logged_before; i + 4 <= log.size(); i += 4) {
      EXPECT_EQ(log[i], "hide");
      EXPECT_EQ(log[i + 1], "open 0.bmp");
      EXPECT_EQ(log[i + 3], "show");
      tiles.push_back(std::stoi(log[i + 2].substr(5)));
    }
    EXPECT_EQ((log.size() - logged_before) % 4, 0u);
    return tiles;
  }
};

int CellOf(const solver::Board& board, int value) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (board[cell] == value) return cell;
  }
  return 0;
}

bool AreGridNeighbours(int a, int b) {
  return std::abs((a - 1) % 3 - (b - 1) % 3) + std::abs((a - 1) / 3 - (b - 1) / 3) == 1;
}

// A mixed board with the blank in the centre.
constexpr solver::Board kMixedStart{{8, 1, 3, 4, 0, 2, 7, 6, 5}};

TEST_F(ScrambleTest, TheWalkMovesOneNeighbourAtATimeNeverBackAndEndsWhereTheBoardShows) {
  for (std::uint32_t second = 0; second < 40; ++second) {
    SCOPED_TRACE("second " + std::to_string(second));
    const solver::Board start = second % 2 == 0 ? solver::kOrderedBoard : kMixedStart;
    const std::vector<int> tiles = ScrambleFrom(start, 36'000'000 + second * 1'010);
    EXPECT_LE(tiles.size(), static_cast<std::size_t>(kRepetitions));
    solver::Board replay = start;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const int tile_cell = CellOf(replay, tiles[i]);
      const int blank_cell = CellOf(replay, 0);
      ASSERT_TRUE(AreGridNeighbours(tile_cell, blank_cell)) << "slide " << i;
      // Sliding the same tile twice running would take the blank back where it came from.
      if (i > 0) {
        ASSERT_NE(tiles[i], tiles[i - 1]) << "slide " << i;
      }
      solver::SwapCells(replay, static_cast<std::uint8_t>(tile_cell),
                        static_cast<std::uint8_t>(blank_cell));
    }
    EXPECT_EQ(app::State().PlayBoard, replay);
    EXPECT_EQ(app::State().GoalBoard, solver::kOrderedBoard);
    const std::set<int> values(app::State().PlayBoard.cells.begin(),
                               app::State().PlayBoard.cells.end());
    EXPECT_EQ(values.size(), 9u);
  }
}

TEST_F(ScrambleTest, DrawsOfNoMoveCostRepetitionsSoWalksAreUsuallyShorterThanSixty) {
  // Each repetition draws 0 with probability at least 1/5, so 40 walks of 60 full moves each
  // would be a generator that never draws 0.
  std::size_t shorter = 0;
  std::size_t longest = 0;
  for (std::uint32_t second = 0; second < 40; ++second) {
    const std::size_t moves =
        ScrambleFrom(solver::kOrderedBoard, 50'000'000 + second * 1'000).size();
    if (moves < static_cast<std::size_t>(kRepetitions)) ++shorter;
    longest = std::max(longest, moves);
  }
  EXPECT_GT(shorter, 30u);
  EXPECT_GT(longest, 20u);
}

TEST_F(ScrambleTest, EveryScrambleSeedsAfreshFromTheClock) {
  const std::vector<int> first = ScrambleFrom(solver::kOrderedBoard, 45'296'780);
  const solver::Board first_result = app::State().PlayBoard;
  const std::vector<int> again = ScrambleFrom(solver::kOrderedBoard, 45'296'780);
  EXPECT_EQ(again, first);
  EXPECT_EQ(app::State().PlayBoard, first_result);
  bool another_time_differs = false;
  for (std::uint32_t later = 1; later <= 5 && !another_time_differs; ++later) {
    another_time_differs = ScrambleFrom(solver::kOrderedBoard, 45'296'780 + later * 1'000) != first;
  }
  EXPECT_TRUE(another_time_differs);
}

}  // namespace
}  // namespace app_test
