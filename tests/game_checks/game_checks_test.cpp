// The checker the game fuzzer and the soak rely on, shown games that are wrong on purpose: each
// spoilt at the game's first wait for input must be reported at the next poll, and the game
// left alone never. And the places it aims a player at land on the cells they name.
#include "tools/game_checks/game_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/boards.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "hosts/headless/headless_machine.h"
#include "platform/program.h"
#include "platform/run.h"
#include "solver/moves.h"

namespace {

namespace headless = hosts::headless;
using game_checks::CheckedHost;

platform::Run& InGameDirectory(platform::Run& run) {
  run.machine().files().set_directory(EIGHTPUZZLE_GAME_DIR);
  return run;
}

// A game of the painted picture set on the headless machine, checked at every poll.
class CheckedGame {
 public:
  CheckedGame() { InGameDirectory(run_); }

  headless::HeadlessHost& script() { return host_.script(); }
  const std::string& fault() const { return host_.fault(); }

  // Plays the game until the script runs out; `at_poll` runs at every poll after the check.
  int Play(std::function<void(pc::Machine&)> at_poll) {
    host_.set_before_input(std::move(at_poll));
    return platform::RunProgram(run_, app::MainLoop);
  }

 private:
  headless::HeadlessMachine reference_;
  game_checks::GameChecker checker_{InGameDirectory(reference_.run())};
  CheckedHost host_{checker_};
  platform::Run run_{host_};
};

// Where the game draws cell `cell`'s picture: one pixel inside the grid lines.
struct CellCorner {
  int x;
  int y;
};
CellCorner CornerOf(int left, int cell) {
  return {left + app::kCellSize * ((cell - 1) % 3) + 1,
          app::kBoardTop + app::kCellSize * ((cell - 1) / 3) + 1};
}
constexpr int kTileSide = app::kCellSize - 1;

void ChangePixel(pc::Machine& machine, int x, int y) {
  machine.vga().SetPixel(x, y, static_cast<std::uint8_t>((machine.vga().Pixel(x, y) + 1) & 0x0F));
}

// Cell `from`'s picture drawn into cell `to` of the same board, as a wrong tile would be.
void CopyCell(pc::Machine& machine, int left, int from, int to) {
  const CellCorner source = CornerOf(left, from);
  const CellCorner target = CornerOf(left, to);
  for (int y = 0; y < kTileSide; ++y) {
    for (int x = 0; x < kTileSide; ++x) {
      machine.vga().SetPixel(target.x + x, target.y + y,
                             machine.vga().Pixel(source.x + x, source.y + y));
    }
  }
}

// Two tiles of the board swapped, blank aside: a board the other can no longer reach.
void SwapTwoTiles(solver::Board& board) {
  std::vector<std::size_t> tiles;
  for (std::size_t i = 0; i < board.cells.size(); ++i) {
    if (board.cells[i] != 0) tiles.push_back(i);
  }
  std::swap(board.cells[tiles[0]], board.cells[tiles[1]]);
}

struct SpoilCase {
  std::string name;
  std::function<void(pc::Machine&)> spoil;
  std::string fault;  // what the report starts with
};

void PrintTo(const SpoilCase& c, std::ostream* out) { *out << c.name; }

class SpoiltGameTest : public ::testing::TestWithParam<SpoilCase> {};

TEST_P(SpoiltGameTest, TheNextPollReportsTheFault) {
  const SpoilCase& c = GetParam();
  CheckedGame game;
  bool spoilt = false;
  const int exit_code = game.Play([&](pc::Machine& machine) {
    if (spoilt) return;
    spoilt = true;
    c.spoil(machine);
    // An input that makes the game poll again, which nothing here answers.
    game.script().At(game.script().now_ms() + 10, headless::Move{600, 320});
  });
  EXPECT_EQ(exit_code, CheckedHost::kFaultExitCode) << "the fault went unnoticed";
  EXPECT_TRUE(game.fault().starts_with(c.fault)) << game.fault();
}

const SpoilCase kSpoilCases[] = {
    {"a wrong tile in a cell of the goal",
     [](pc::Machine& m) { CopyCell(m, app::kGoalBoardLeft, 1, 2); },
     "cell 2 of the board at 360 does not show tile"},
    {"a wrong tile in a cell of the play board",
     [](pc::Machine& m) { CopyCell(m, app::kPlayBoardLeft, 5, 9); },
     "cell 9 of the board at 30 does not show tile"},
    {"the first pixel of a tile",
     [](pc::Machine& m) {
       const CellCorner corner = CornerOf(app::kPlayBoardLeft, 1);
       ChangePixel(m, corner.x, corner.y);
     },
     "cell 1 of the board at 30 does not show tile"},
    {"the last pixel of a tile",
     [](pc::Machine& m) {
       const CellCorner corner = CornerOf(app::kGoalBoardLeft, 9);
       ChangePixel(m, corner.x + kTileSide - 1, corner.y + kTileSide - 1);
     },
     "cell 9 of the board at 360 does not show tile"},
    {"a tile twice on a board",
     [](pc::Machine&) { app::State().PlayBoard.cells[0] = app::State().PlayBoard.cells[1]; },
     "a board is no arrangement of 0..8"},
    {"a goal out of reach", [](pc::Machine&) { SwapTwoTiles(app::State().GoalBoard); },
     "the boards cannot reach each other"},
    {"a record left on the heap", [](pc::Machine&) { platform::CurrentRun().heap().Allocate(16); },
     "the heap holds 1 records, the solution 0"},
};

INSTANTIATE_TEST_SUITE_P(Spoils, SpoiltGameTest, ::testing::ValuesIn(kSpoilCases));

// Pixels just outside the tiles are the grid's and the game's own business.
TEST(GameCheckerTest, AGameLeftAloneHasNoFault) {
  CheckedGame game;
  bool touched = false;
  const int exit_code = game.Play([&](pc::Machine& machine) {
    if (touched) return;
    touched = true;
    const CellCorner corner = CornerOf(app::kPlayBoardLeft, 5);
    ChangePixel(machine, corner.x - 1, corner.y + 10);
    ChangePixel(machine, corner.x + kTileSide, corner.y + 10);
    ChangePixel(machine, corner.x + 10, corner.y + kTileSide);
    game.script().At(game.script().now_ms() + 10, headless::Move{600, 320});
  });
  EXPECT_EQ(exit_code, headless::HeadlessHost::kScriptEndedExitCode) << game.fault();
}

// Clicking where the checker aims for each cell slides the tile of that cell: the blank walks
// through every cell of both boards in turn.
TEST(GameCheckerTest, EachCellsCentreLandsOnThatCell) {
  const std::vector<int> clicks = {6, 3, 2, 5, 8, 7, 4, 1, 2, 3, 6, 9};
  for (const int left : {app::kGoalBoardLeft, app::kPlayBoardLeft}) {
    SCOPED_TRACE(left);
    CheckedGame game;
    std::uint64_t at = 100;
    for (const int cell : clicks) {
      game.script().At(at, game_checks::CellCentre(left, cell));
      game.script().At(at, headless::Button{pc::MouseButton::kLeft, true});
      game.script().At(at + 30, headless::Button{pc::MouseButton::kLeft, false});
      at += 1000;
    }
    std::vector<int> blanks;
    const int exit_code = game.Play([&](pc::Machine&) {
      const app::ProgramState& state = app::State();
      const int blank = solver::FindBlankOrNoCell(left == app::kGoalBoardLeft ? state.GoalBoard
                                                                              : state.PlayBoard);
      if (blanks.empty() || blanks.back() != blank) blanks.push_back(blank);
    });
    EXPECT_NE(exit_code, CheckedHost::kFaultExitCode) << game.fault();
    std::vector<int> expected = {9};
    expected.insert(expected.end(), clicks.begin(), clicks.end());
    EXPECT_EQ(blanks, expected);
  }
}

}  // namespace
