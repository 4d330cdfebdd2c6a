// The game played end to end: each test runs a script of user input on the headless machine
// against the painted pictures and looks at the screenshots, the printed output, the exit code
// and the device log.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "tests/app/test_pictures.h"
#include "tests/scripts/screen_checks.h"
#include "tests/scripts/script_run.h"

namespace scripts_test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// Plays scripted input through RunScriptFile or RunScriptText and judges the ScriptRun that comes
// back: exit code, printed output, final boards, screenshots and the log of pictures opened and
// pointer hides and shows. Pixel checks tell what the user sees, while After cuts the log at a
// known picture so that exact drawing sequences can be compared. The play board is looked up at x
// 30 and the goal board at x 360. Boards are written row by row with 0 as the blank, and both
// start as kOrdered, so the goal is already met when a game begins.
constexpr solver::Board kOrdered{{1, 2, 3, 4, 5, 6, 7, 8, 0}};

// The drawing log from the last entry equal to `marker` on, excluding it.
std::vector<std::string> After(const std::vector<std::string>& log, const std::string& marker) {
  // Searching backwards finds the last match, and base() of a reverse iterator points one element
  // past it, which leaves the marker out. For the log a, m, b, m, c and marker m the result is
  // just c.
  const auto last = std::find(log.rbegin(), log.rend(), marker);
  // This failure does not stop the caller. With no match base() is the beginning, so the whole log
  // is returned and the caller's own checks run on that.
  EXPECT_NE(last, log.rend()) << "no " << marker;
  return {last.base(), log.end()};
}

TEST(GameScriptTest, TheCloseBoxLeavesTheGraphicsModeWithExitCodeZero) {
  const ScriptRun run = RunScriptFile("close_box.script");
  // False means the game ended by itself while the script was still running, so the exit code and
  // text mode below belong to a real exit through the close box.
  EXPECT_FALSE(run.result.script_ended);
  EXPECT_EQ(run.result.exit_code, 0);
  EXPECT_EQ(run.final_mode, pc::VideoMode::kText80x25);
  EXPECT_EQ(run.result.output, "");
  EXPECT_EQ(run.result.error, "");
}

TEST(GameScriptTest, AClickThatMovesNothingAtStartCountsAndReachesTheGoal) {
  const ScriptRun run = RunScriptFile("goal_at_start.script");
  EXPECT_EQ(run.result.exit_code, 0);

  const pc::RgbImage reached = ReadScreenshot(run.screenshots / "goal_reached.png");
  EXPECT_TRUE(ShowsStatus(reached, StatusRow::kStepCount, "1"));
  // The status times show minutes and seconds without the hour or leading zeros: 13:14:15 would
  // read "14 : 15".
  EXPECT_TRUE(ShowsStatus(reached, StatusRow::kFinishTime, "20 : 30"));
  EXPECT_TRUE(ShowsPicture(reached, "final .bmp", 250, 400));
  EXPECT_TRUE(ShowsPicture(reached, "blank .bmp", 250, 240));
  EXPECT_TRUE(ShowsBoard(reached, 30, kOrdered));

  // The victory screen in mode 101h, then a fresh main screen in the 16-colour mode.
  const std::vector<std::string> after_final = After(run.drawing_log, "open final .bmp");
  // Stops the test here if the log is too short, because the next two lines index into it.
  ASSERT_GE(after_final.size(), 2u);
  EXPECT_EQ(after_final[0], "open menang.bmp");
  EXPECT_EQ(after_final[1], "open warna");
  EXPECT_THAT(run.log, ::testing::Contains("mode 101h"));
  EXPECT_TRUE(ShowsVictoryPicture(ReadScreenshot(run.screenshots / "victory.png")));

  const pc::RgbImage fresh = ReadScreenshot(run.screenshots / "fresh_main_screen.png");
  EXPECT_TRUE(ShowsBoard(fresh, 30, kOrdered));
  EXPECT_TRUE(ShowsBoard(fresh, 360, kOrdered));
  EXPECT_TRUE(ShowsStatus(fresh, StatusRow::kStepCount, ""));
  EXPECT_TRUE(ShowsStatus(fresh, StatusRow::kFinishTime, ""));
  // The frame's right edge ends white over the pictures and lines drawn before it, and the
  // grid lines stay white around the tiles.
  EXPECT_TRUE(IsWhite(fresh, {551}, Range(38, 281)));
  // The lines stand 60 pixels apart from each board's left edge: 30, 90, 150, 210 and 360, 420,
  // 480, 540. Downwards they run from 80 to 260.
  EXPECT_TRUE(IsWhite(fresh, {30, 90, 150, 210, 360, 420, 480, 540}, Range(80, 260)));
  EXPECT_TRUE(IsWhite(fresh, Range(30, 210), {80, 140, 200, 260}));
  EXPECT_TRUE(IsWhite(fresh, Range(360, 540), {80, 140, 200, 260}));
}

TEST(GameScriptTest, TheStartTimeIsWhenThePointerEnteredTheScrambleButton) {
  const ScriptRun run = RunScriptFile("start_time_on_entry.script");
  EXPECT_EQ(run.result.exit_code, 0);
  const pc::RgbImage shot = ReadScreenshot(run.screenshots / "scrambled.png");
  EXPECT_TRUE(ShowsStatus(shot, StatusRow::kStartTime, "0 : 0"));
  EXPECT_TRUE(ShowsStatus(shot, StatusRow::kStepCount, ""));
  // The scramble depends on the time of day, so the screen is compared with the board the run left
  // instead of a fixed one. The inequality below keeps an unscrambled board from passing.
  EXPECT_TRUE(ShowsBoard(shot, 30, run.play_board));
  EXPECT_NE(run.play_board, kOrdered);
}

// The click rectangles do not line up with the highlights. y 205 is under the next button's click
// rectangle, which ends at 199, so nothing moves though its highlight covers that point. y 175 is
// already the next button and plays one move, and y 145 is the play button, which plays the
// remaining one.
TEST(GameScriptTest, ClickRectanglesOfTheSolutionButtonsStepByThirtyPixels) {
  const ScriptRun run = RunScriptFile("button_click_rectangles.script");
  EXPECT_EQ(run.result.exit_code, 0);
  EXPECT_EQ(run.result.output, PrintedBoard(kOrdered));
  const solver::Board goal{{1, 2, 3, 4, 5, 6, 0, 7, 8}};
  EXPECT_TRUE(ShowsBoard(ReadScreenshot(run.screenshots / "after_300_205.png"), 30, kOrdered));
  EXPECT_TRUE(ShowsBoard(ReadScreenshot(run.screenshots / "after_300_175.png"), 30,
                         solver::Board{{1, 2, 3, 4, 5, 6, 7, 0, 8}}));
  const pc::RgbImage played = ReadScreenshot(run.screenshots / "after_300_145.png");
  EXPECT_TRUE(ShowsBoard(played, 30, goal));
  EXPECT_TRUE(ShowsBoard(played, 360, goal));
  // The moves played count no steps: the solution's length is still shown.
  EXPECT_TRUE(ShowsStatus(played, StatusRow::kStepCount, "2"));
  EXPECT_EQ(run.play_board, goal);
  EXPECT_FALSE(run.solution_held);
}

// The solve button starts its highlight from y 111 but keeps it only from y 116. A pointer at y
// 113 therefore gets the highlight and loses it again, poll after poll, and the normal picture at
// (240, 115) is what stays on the screen.
TEST(GameScriptTest, APointerHeldAboveTheSolveButtonGetsTheNormalPictureAtEveryPoll) {
  const ScriptRun run = RunScriptFile("hover_above_solve.script");
  EXPECT_TRUE(run.result.script_ended);
  const std::vector<std::string> held = After(run.drawing_log, "open warna");
  // The main screen draws the button once; from the highlight on entering the button on, the
  // log holds nothing but the button drawn between a hide and a show.
  const auto drawn_by_main_screen = std::find(held.begin(), held.end(), "open solusi.bmp");
  ASSERT_NE(drawn_by_main_screen, held.end());
  // Starting one past the main screen's own drawing finds the first highlight. Its "hide" comes
  // one entry earlier, hence the step back when the slice is taken.
  const auto highlight = std::find(drawn_by_main_screen + 1, held.end(), "open solusi.bmp");
  ASSERT_NE(highlight, held.end());
  const std::vector<std::string> from_highlight(highlight - 1, held.end());
  // The loop below cuts groups of three, so a remainder would make the last slice run past the
  // end.
  ASSERT_EQ(from_highlight.size() % 3, 0u);
  ASSERT_GE(from_highlight.size(), 9u) << "the highlight and at least two polls redrawing";
  for (std::size_t i = 0; i < from_highlight.size(); i += 3) {
    EXPECT_THAT(std::vector<std::string>(from_highlight.begin() + static_cast<long>(i),
                                         from_highlight.begin() + static_cast<long>(i) + 3),
                ElementsAre("hide", "open solusi.bmp", "show"));
  }
  EXPECT_TRUE(
      ShowsPicture(ReadScreenshot(run.screenshots / "hover_113.png"), "solusi.bmp", 240, 115));
}

// The goal is one move away, so a single next empties the path. The tile pictures 0 and 8 appear
// once in the log, which shows that the second next moved nothing.
TEST(GameScriptTest, TheLastNextFreesTheSolutionAndTheNextOneOnlyClearsTheStatus) {
  const ScriptRun run = RunScriptFile("next_to_the_end.script");
  EXPECT_EQ(run.result.output, PrintedBoard(kOrdered));
  // After the search: its status picture cleared, the solve highlight ended by the move to the
  // next button, the one move, the path freed, and a second next drawing the status only.
  EXPECT_THAT(
      After(run.drawing_log, "open cari.bmp"),
      ElementsAre("open blank .bmp", "hide", "open solusi.bmp", "show", "hide", "open 0.bmp",
                  "open 8.bmp", "show", "open blank .bmp", "open blank .bmp"));
  EXPECT_EQ(run.play_board, (solver::Board{{1, 2, 3, 4, 5, 6, 7, 0, 8}}));
  EXPECT_FALSE(run.solution_held);
}

TEST(GameScriptTest, NextAfterAScrambleMovesNothing) {
  const ScriptRun run = RunScriptFile("next_after_scramble.script");
  EXPECT_FALSE(run.solution_held);
  // The "show" finishes the scramble button's drawing. After it only the status area is cleared
  // and no tile picture is opened, so no move was drawn.
  EXPECT_THAT(After(run.drawing_log, "open input.bmp"), ElementsAre("show", "open blank .bmp"));
}

TEST(GameScriptTest, TwoPressesBetweenPollsAreOneClick) {
  const ScriptRun run = RunScriptFile("two_presses_one_click.script");
  const solver::Board slid{{1, 2, 3, 4, 5, 6, 7, 0, 8}};
  EXPECT_EQ(run.play_board, slid);
  const pc::RgbImage shot = ReadScreenshot(run.screenshots / "one_click.png");
  EXPECT_TRUE(ShowsBoard(shot, 30, slid));
  // The count is the telling check: a second click on the cell that has just become blank would
  // leave the board alone but still add a step.
  EXPECT_TRUE(ShowsStatus(shot, StatusRow::kStepCount, "1"));
}

TEST(GameScriptTest, ARearrangedGoalIsSolvedAndPlayedWhole) {
  const ScriptRun run = RunScriptFile("solve_rearranged_goal.script");
  EXPECT_EQ(run.result.exit_code, 0);
  // Three moves from kOrdered: 8 slides right, 5 slides down, then 4 slides right, taking the
  // blank through cells 8, 5 and 4. That is the step count of 3 checked below.
  const solver::Board goal{{1, 2, 3, 0, 4, 6, 7, 5, 8}};
  EXPECT_EQ(run.result.output, PrintedBoard(kOrdered));
  const pc::RgbImage solved = ReadScreenshot(run.screenshots / "solved.png");
  EXPECT_TRUE(ShowsBoard(solved, 360, goal));
  // Solving only finds the path. The play board stays as it was until the solution is played,
  // which the second screenshot checks.
  EXPECT_TRUE(ShowsBoard(solved, 30, kOrdered));
  EXPECT_TRUE(ShowsStatus(solved, StatusRow::kStepCount, "3"));
  EXPECT_TRUE(ShowsStatus(solved, StatusRow::kStartTime, "5 : 9"));
  EXPECT_TRUE(ShowsStatus(solved, StatusRow::kFinishTime, "5 : 9"));
  EXPECT_TRUE(ShowsPicture(solved, "blank .bmp", 250, 240));
  const pc::RgbImage played = ReadScreenshot(run.screenshots / "played.png");
  EXPECT_TRUE(ShowsBoard(played, 30, goal));
  EXPECT_EQ(run.play_board, goal);
  EXPECT_EQ(run.goal_board, goal);
}

// Missing pictures are tolerated here, so the checks rest on the printed board and the final
// state, with no screenshot compared to a picture.
TEST(GameScriptTest, WithoutAnyPictureTheGamePlaysOnAndEndsCleanly) {
  const app_test::PictureDirectory empty;
  const ScriptRun run = RunScriptFile("no_pictures.script", empty.path());
  EXPECT_EQ(run.result.exit_code, 0);
  EXPECT_EQ(run.result.output, PrintedBoard(kOrdered));
  EXPECT_EQ(run.play_board, (solver::Board{{1, 2, 3, 4, 5, 6, 7, 0, 8}}));
}

TEST(GameScriptTest, WithoutTheVictoryPictureReachingTheGoalEndsWithRuntimeError2) {
  const app_test::PictureDirectory empty;
  // The click hits cell 1 of the play board, which moves nothing but meets the goal. The wait of
  // 5000 ms outlasts the 4000 ms between the goal and the victory picture, so the game gets as far
  // as opening it.
  const ScriptRun run = RunScriptText("click 60 110\nwait 5000\n", empty.path());
  EXPECT_EQ(run.result.exit_code, 2);
  EXPECT_THAT(run.result.error, ::testing::StartsWith("Runtime error 002 at "));
}

struct ButtonCase {
  const char* picture;
  int x;  // a point inside the button's start rectangle
  int y;
  // Top left corner of the highlighted picture. The normal picture sits one pixel further left and
  // up, as the last check of the test relies on.
  int highlight_x;
  int highlight_y;
};

class ButtonHighlightTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonHighlightTest, ThePointerEnteringAButtonHighlightsItAndLeavingRestoresIt) {
  const ButtonCase& button = GetParam();
  const std::string enter =
      "move " + std::to_string(button.x) + " " + std::to_string(button.y) + "\n";
  const ScriptRun entered = RunScriptText(enter + "wait 100\nscreenshot on.png\n");
  const std::string picture = button.picture;
  // The last "open 0.bmp" is the main screen's final blank, so only its closing "show" comes
  // before the highlight. The exact list also proves that a resting pointer causes no redrawing,
  // which needs points inside both the start and the kept rectangle, such as y 125 for solusi.bmp.
  EXPECT_THAT(After(entered.drawing_log, "open 0.bmp"),
              ElementsAre("show", "hide", "open " + picture, "show"));
  EXPECT_TRUE(ShowsPicture(ReadScreenshot(entered.screenshots / "on.png"), picture,
                           button.highlight_x, button.highlight_y));

  // A second run from the start repeats the entry and then moves to (320, 300), below the buttons,
  // so the log holds both the highlight and its removal.
  const ScriptRun left =
      RunScriptText(enter + "wait 100\nmove 320 300\nwait 100\nscreenshot off.png\n");
  EXPECT_THAT(
      After(left.drawing_log, "open 0.bmp"),
      ElementsAre("show", "hide", "open " + picture, "show", "hide", "open " + picture, "show"));
  EXPECT_TRUE(ShowsPicture(ReadScreenshot(left.screenshots / "off.png"), picture,
                           button.highlight_x - 1, button.highlight_y - 1));
}

INSTANTIATE_TEST_SUITE_P(FourButtons, ButtonHighlightTest,
                         ::testing::Values(ButtonCase{"input.bmp", 300, 95, 241, 81},
                                           ButtonCase{"solusi.bmp", 300, 125, 241, 116},
                                           ButtonCase{"simulasi.bmp", 300, 160, 241, 151},
                                           ButtonCase{"next.bmp", 300, 200, 241, 186}),
                         [](const auto& case_info) {
                           std::string name = case_info.param.picture;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "input.bmp" is cut at the dot to "input".
                           return name.substr(0, name.find('.'));
                         });

TEST(GameScriptTest, ClicksOutsideButtonsCellsAndCloseBoxChangeNothing) {
  // The points lie close to active areas: x 230 is between the play board's edge at 210 and the
  // buttons at 241, and x 529 is one pixel left of the close box, which starts at 530.
  const ScriptRun run = RunScriptText(
      "click 320 300\nwait 100\nclick 5 5\nwait 100\nclick 230 150\nwait 100\nclick 600 470\n"
      "wait 100\nclick 529 48\nwait 100\nscreenshot unchanged.png\n");
  EXPECT_TRUE(run.result.script_ended);
  EXPECT_THAT(After(run.drawing_log, "open 0.bmp"), ElementsAre("show"));
  EXPECT_EQ(run.play_board, kOrdered);
  EXPECT_EQ(run.result.output, "");
  // The count is still empty, not "0", because no click has been counted since the main screen was
  // drawn.
  EXPECT_TRUE(
      ShowsStatus(ReadScreenshot(run.screenshots / "unchanged.png"), StatusRow::kStepCount, ""));
}

}  // namespace
}  // namespace scripts_test
