// Hand play on the headless machine, with scripts built from what an earlier run left: the
// scramble is the same walk whenever it starts at the same time of day.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/boards.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "platform/program.h"
#include "platform/run.h"
#include "tests/app/test_pictures.h"
#include "tests/scripts/screen_checks.h"
#include "tests/scripts/script_run.h"

namespace scripts_test {
namespace {

constexpr solver::Board kOrdered{{1, 2, 3, 4, 5, 6, 7, 8, 0}};
const std::string kScramble = "time 9:00:00\nclick 300 95\nwait 100\n";

// A click at the centre of `cell` of the play board.
std::string ClickPlayCell(int cell) {
  return "click " + std::to_string(60 + 60 * ((cell - 1) % 3)) + " " +
         std::to_string(110 + 60 * ((cell - 1) / 3)) + "\nwait 10\n";
}

int BlankCell(const solver::Board& board) {
  return static_cast<int>(std::find(board.cells.begin(), board.cells.end(), 0) -
                          board.cells.begin()) +
         1;
}

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

class HandPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scrambled_ = RunScriptText(kScramble).play_board;
    ASSERT_NE(scrambled_, kOrdered) << "choose another time of day for the scramble";
  }
  solver::Board scrambled_{};
};

TEST_F(HandPlayTest, ClicksOnTheBlanksOwnCellCountButMoveNothing) {
  const ScriptRun run = RunScriptText(kScramble + Repeat(ClickPlayCell(BlankCell(scrambled_)), 3) +
                                      "screenshot three.png\n");
  EXPECT_EQ(run.play_board, scrambled_);
  const pc::RgbImage shot = ReadScreenshot(run.screenshots / "three.png");
  EXPECT_TRUE(ShowsStatus(shot, StatusRow::kStepCount, "3"));
}

TEST_F(HandPlayTest, TheStepCountWrapsAt256) {
  const std::string click = ClickPlayCell(BlankCell(scrambled_));
  const ScriptRun run = RunScriptText(kScramble + Repeat(click, 255) + "screenshot 255.png\n" +
                                      click + "screenshot 256.png\n");
  EXPECT_TRUE(
      ShowsStatus(ReadScreenshot(run.screenshots / "255.png"), StatusRow::kStepCount, "255"));
  EXPECT_TRUE(ShowsStatus(ReadScreenshot(run.screenshots / "256.png"), StatusRow::kStepCount, "0"));
}

TEST(HandPlayGoalTest, SlidingATileAndBackReachesTheGoalInTwoSteps) {
  const ScriptRun run = RunScriptText("time 13:14:15\n" + ClickPlayCell(8) + ClickPlayCell(9) +
                                      "wait 1000\nscreenshot reached.png\n");
  const pc::RgbImage shot = ReadScreenshot(run.screenshots / "reached.png");
  EXPECT_TRUE(ShowsStatus(shot, StatusRow::kStepCount, "2"));
  EXPECT_TRUE(ShowsStatus(shot, StatusRow::kFinishTime, "14 : 15"));
  EXPECT_TRUE(SameArea(shot, RenderPicture(GameDirectory(), "final .bmp", 250, 400), 250, 400,
                       PictureSize(GameDirectory() / "final .bmp")));
}

// The status area shows "blank .bmp" once the goal is reached, whatever it showed before: here
// a set whose "blank .bmp" is the searching picture, so that it shows where nothing was.
TEST(HandPlayGoalTest, TheGoalBlanksTheStatusArea) {
  const app_test::PictureDirectory pictures;
  std::filesystem::copy(GameDirectory(), pictures.path());
  std::filesystem::copy_file(pictures.path() / "cari.bmp", pictures.path() / "blank .bmp",
                             std::filesystem::copy_options::overwrite_existing);
  const ScriptRun run = RunScriptText("time 13:14:15\n" + ClickPlayCell(8) + ClickPlayCell(9) +
                                          "wait 1000\nscreenshot reached.png\n",
                                      pictures.path());
  const pc::RgbImage shot = ReadScreenshot(run.screenshots / "reached.png");
  EXPECT_TRUE(SameArea(shot, RenderPicture(pictures.path(), "blank .bmp", 250, 240), 250, 240,
                       PictureSize(pictures.path() / "blank .bmp")));
}

// A game started after another on a fresh machine, as the tests and the fuzzers start many in
// one process, plays as the first did: the step count, the solution and all else the game
// before left are gone.
TEST(HandPlayGoalTest, AGameAfterAnotherPlaysAsTheFirstDid) {
  const std::string reach_goal = "time 13:14:15\n" + ClickPlayCell(8) + ClickPlayCell(9) +
                                 "wait 1000\nscreenshot reached.png\n";
  const ScriptRun first = RunScriptText(reach_goal);
  const pc::RgbImage first_shot = ReadScreenshot(first.screenshots / "reached.png");
  // Steps counted, then a search whose solution is still held when the game ends.
  const ScriptRun before =
      RunScriptText(kScramble + Repeat(ClickPlayCell(5), 3) + "click 300 125\nwait 100\n");
  ASSERT_TRUE(before.solution_held);

  const ScriptRun again = RunScriptText(reach_goal);
  const pc::RgbImage again_shot = ReadScreenshot(again.screenshots / "reached.png");
  EXPECT_TRUE(ShowsStatus(again_shot, StatusRow::kStepCount, "2"));
  EXPECT_TRUE(again_shot.rgb == first_shot.rgb);
  EXPECT_EQ(again.drawing_log, first.drawing_log);
  EXPECT_FALSE(again.solution_held);
}

// The user of this host moves the pointer onto the solve button while the scramble slides its
// tiles: at the first look the driver takes after the scramble's first slide.
class MovesOntoSolveDuringScramble final : public pc::Host {
 public:
  hosts::headless::HeadlessHost& script() { return script_; }

  bool HasDisplay() const override { return script_.HasDisplay(); }
  std::uint32_t MillisecondsSinceMidnight() override { return script_.MillisecondsSinceMidnight(); }
  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override {
    script_.Delay(machine, milliseconds);
  }
  void Poll(pc::Machine& machine, pc::PollKind kind) override {
    const auto& log = machine.log().Entries();
    // Both boards of the main screen draw the blank once; the scramble's slides draw it again.
    if (!moved_ && std::count(log.begin(), log.end(), "open 0.bmp") > 2) {
      machine.mouse().MoveTo(300, 125);
      moved_ = true;
    }
    script_.Poll(machine, kind);
  }
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    return script_.WriteConsole(stream, bytes);
  }

 private:
  hosts::headless::HeadlessHost script_;
  bool moved_ = false;
};

TEST(ScrambleInputTest, APointerMovedOntoSolveDuringAScrambleSearchesRightAfterIt) {
  MovesOntoSolveDuringScramble host;
  platform::Run run(host);
  pc::Machine& machine = run.machine();
  machine.files().set_directory(GameDirectory());
  machine.log().Enable();
  // A time whose scramble leaves a board a short search away.
  host.script().set_time_of_day(9 * 3'600'000 + 2'000);
  host.script().At(0, hosts::headless::Move{300, 95});
  host.script().At(0, hosts::headless::Button{pc::MouseButton::kLeft, true});
  host.script().At(0, hosts::headless::Button{pc::MouseButton::kLeft, false});
  host.script().At(100, hosts::headless::Wait{});
  platform::RunProgram(run, app::MainLoop);

  const solver::Board& played = run.globals().Get<app::ProgramState>().PlayBoard;
  EXPECT_NE(played, kOrdered);
  EXPECT_EQ(host.script().output(), PrintedBoard(played))
      << "the board searched is the scrambled one";
  // Nothing between the scramble's last slide and the search: no new poll of the presses.
  const auto& log = machine.log().Entries();
  const auto search = std::find(log.begin(), log.end(), "open cari.bmp");
  ASSERT_NE(search, log.end());
  const auto last_show = std::find(std::make_reverse_iterator(search), log.rend(), "int33 ax=0001");
  ASSERT_NE(last_show, log.rend());
  EXPECT_EQ(std::find(last_show.base(), search, "int33 ax=0005"), search);
}

}  // namespace
}  // namespace scripts_test
