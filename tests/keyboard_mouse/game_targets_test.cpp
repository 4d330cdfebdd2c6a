/*
 * Checks which target an arrow key leads to on the game's main screen, and where the pointer first
 * goes. A table gives a starting point, a direction and the expected target, and one parameterised
 * test puts each row to NextTarget with the targets of a new GameLayout. A separate test asks the
 * layout for its first place inside a headless machine's run, because that answer follows the
 * board held there.
 */
#include "hosts/keyboard_mouse/game_targets.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/boards.h"
#include "hosts/headless/headless_machine.h"
#include "platform/run.h"

namespace {

using hosts::keyboard_mouse::Direction;
using hosts::keyboard_mouse::GameLayout;
using hosts::keyboard_mouse::NextTarget;
using hosts::keyboard_mouse::ScreenPoint;

// The middles of the main screen's targets, as a player sees them: of a button, the middle of
// where it both lights up and clicks.
constexpr ScreenPoint kPlayCell1{60, 110};
constexpr ScreenPoint kPlayCell3{180, 110};
// Cells count from 1 along the rows, their middles 60 pixels apart: cell 6 lies 60 below cell 3,
// and cell 9 another 60 below that.
constexpr ScreenPoint kPlayCell6{180, 170};
constexpr ScreenPoint kPlayCell9{180, 230};
constexpr ScreenPoint kGoalCell1{390, 110};
constexpr ScreenPoint kGoalCell3{510, 110};
constexpr ScreenPoint kGoalCell4{390, 170};
constexpr ScreenPoint kShuffle{285, 95};
constexpr ScreenPoint kSolve{285, 127};
constexpr ScreenPoint kPlay{285, 160};
constexpr ScreenPoint kStep{285, 192};
constexpr ScreenPoint kCloseBox{540, 48};

struct MoveCase {
  const char* what;
  ScreenPoint from;
  Direction direction;
  ScreenPoint to;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.what; }

class GameLayoutTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GameLayoutTest, AnArrowGoesWhereAPlayerLooks) {
  const MoveCase& c = GetParam();
  // NextTarget gives an optional, so finding no target fails here just as a wrong one does. Rows
  // need not line up: from cell 6 at y 170 the table expects kPlay at 160, 10 away, not kStep at
  // 192, 22 away.
  EXPECT_EQ(NextTarget(GameLayout().targets, c.from, c.direction), std::optional(c.to)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameLayoutTest,
    ::testing::Values(
        MoveCase{"along the play board", kPlayCell1, Direction::kRight, {120, 110}},
        MoveCase{"from the top row to the top button", kPlayCell3, Direction::kRight, kShuffle},
        MoveCase{"from the middle row to the third", kPlayCell6, Direction::kRight, kPlay},
        MoveCase{"from the bottom row to the last", kPlayCell9, Direction::kRight, kStep},
        MoveCase{"from the top button to the goal board", kShuffle, Direction::kRight, kGoalCell1},
        MoveCase{"from the last button to the goal board", kStep, Direction::kRight, kGoalCell4},
        MoveCase{"from the goal board back to the buttons", kGoalCell1, Direction::kLeft, kShuffle},
        MoveCase{"from a button back to the play board", kShuffle, Direction::kLeft, kPlayCell3},
        MoveCase{"down the buttons", kSolve, Direction::kDown, kPlay},
        MoveCase{"up the buttons", kStep, Direction::kUp, kPlay},
        MoveCase{"up from the play board's top row", kPlayCell1, Direction::kUp, kCloseBox},
        MoveCase{"up from the top button", kShuffle, Direction::kUp, kCloseBox},
        MoveCase{"up from the goal board's top row", kGoalCell3, Direction::kUp, kCloseBox},
        MoveCase{"down from the close box", kCloseBox, Direction::kDown, kGoalCell3}));

TEST(GameLayoutFirstPlaceTest, IsTheMiddleOfThePlayBoardsBlankCell) {
  // The host asks on the guest's thread, in the run.
  hosts::headless::HeadlessMachine pc;
  const platform::CurrentRunScope current(pc.run());
  app::ResetBoards();
  const auto layout = GameLayout();
  EXPECT_EQ(layout.first_place(), kPlayCell9);
  // The layout was made before this swap, so first_place must look at the board when it is called,
  // not when the layout is built.
  std::swap(app::State().PlayBoard[9], app::State().PlayBoard[6]);
  EXPECT_EQ(layout.first_place(), kPlayCell6);
}

}  // namespace
