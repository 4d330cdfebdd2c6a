// Two runs of the game in one process, one after the other and on two threads at once: each
// gives exactly the screen, output, device log and boards of a run alone, since each run keeps
// its machine, its runtime's state and the program's globals to itself.
#include <gtest/gtest.h>

#include <string_view>
#include <thread>

#include "tests/scripts/script_run.h"

namespace scripts_test {
namespace {

// A scramble, a search and its playback, a hand move, then a search whose solution is still held
// when the run ends: every part of the program's state and the heap in use, and left in use for a
// run that came after to trip over. The script runs out while the game waits, with the main
// screen shown.
constexpr std::string_view kGame = R"(
time 9:41:07
click 300 95      # scramble
wait 3000
click 300 125     # solve
wait 3000
click 300 155     # play the whole solution
wait 5000
click 300 95      # scramble again
wait 3000
click 120 230     # a cell of the play board
wait 500
click 300 125     # solve, and leave the solution unplayed
wait 3000
)";

void ExpectSameRun(const ScriptRun& run, const ScriptRun& alone) {
  EXPECT_EQ(run.result.exit_code, alone.result.exit_code);
  EXPECT_EQ(run.result.script_ended, alone.result.script_ended);
  EXPECT_EQ(run.result.output, alone.result.output);
  EXPECT_EQ(run.result.error, alone.result.error);
  EXPECT_EQ(run.log, alone.log);
  EXPECT_EQ(run.log_times, alone.log_times);
  EXPECT_EQ(run.play_board, alone.play_board);
  EXPECT_EQ(run.goal_board, alone.goal_board);
  EXPECT_EQ(run.solution_held, alone.solution_held);
  EXPECT_TRUE(run.final_screen.rgb == alone.final_screen.rgb) << "the screens differ";
}

// The game run alone in this process, once, for the cases to compare with.
const ScriptRun& Alone() {
  static const ScriptRun alone = RunScriptText(kGame);
  return alone;
}

TEST(SeparateRunsTest, TheGameAloneSearchedAndPrintedTheBoard) {
  // What the other cases compare with is a game that did something.
  EXPECT_TRUE(Alone().result.script_ended);
  EXPECT_FALSE(Alone().result.output.empty());
  EXPECT_NE(Alone().play_board, Alone().goal_board);
  EXPECT_TRUE(Alone().solution_held);
}

TEST(SeparateRunsTest, OneAfterTheOtherEachIsARunAlone) {
  const ScriptRun& alone = Alone();
  const ScriptRun first = RunScriptText(kGame);
  const ScriptRun second = RunScriptText(kGame);
  ExpectSameRun(first, alone);
  ExpectSameRun(second, alone);
}

TEST(SeparateRunsTest, OnTwoThreadsAtOnceEachIsARunAlone) {
  const ScriptRun& alone = Alone();
  ScriptRun runs[2];
  std::thread other([&] { runs[1] = RunScriptText(kGame); });
  runs[0] = RunScriptText(kGame);
  other.join();
  ExpectSameRun(runs[0], alone);
  ExpectSameRun(runs[1], alone);
}

}  // namespace
}  // namespace scripts_test
