// One whole game played once for every file operation it makes, that operation failing: a
// picture the game draws is left undrawn and the game goes on; an operation of the victory
// screen ends the game with the runtime error report and the error as the exit code.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "hosts/headless/headless_host.h"
#include "platform/files.h"
#include "tests/faults/fault_game.h"

namespace faults_test {
namespace {

using Fault = pc::FileSystem::Fault;

constexpr solver::Board kOrdered{{1, 2, 3, 4, 5, 6, 7, 8, 0}};
constexpr int kScriptEnded = hosts::headless::HeadlessHost::kScriptEndedExitCode;
// The sweep is cut into shards that run side by side.
constexpr std::size_t kShards = 8;

// The whole game from the picture set served from memory, `fault` planned at `operation`.
GameRun PlayFromMemory(std::optional<std::size_t> operation = std::nullopt, Fault fault = {}) {
  GameSetup setup;
  setup.from_memory = true;
  setup.operation = operation;
  setup.fault = fault;
  return PlayGame(setup);
}

const GameRun& Unfaulted() {
  static const GameRun run = PlayFromMemory();
  return run;
}

TEST(WholeGameTest, TheUnfaultedGameGoesThroughTheVictoryScreenAndBack) {
  const GameRun& run = Unfaulted();
  EXPECT_EQ(run.exit_code, kScriptEnded);
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.play_board, kOrdered);
  // The search printed the scrambled board it searched; only a solution played from it and
  // the two slides by hand reach the victory screen.
  EXPECT_NE(run.output, "") << "no search";
  // The victory screen opened, read its header, its palette and rows, and closed its file.
  EXPECT_GT(run.victory_first, 0u);
  EXPECT_GE(run.victory_last, run.victory_first + 3);
  EXPECT_LT(run.victory_last, run.file_operations) << "the main screen is drawn again after it";
  std::printf("a whole game makes %zu file operations, %zu of them the victory screen's\n",
              run.file_operations, run.victory_last - run.victory_first + 1);
}

struct SweepFault {
  const char* what;
  Fault fault;
  // The exit code when a read of the victory screen meets the fault.
  int victory_read_exit;
  // ... and when its open (its first operation) or its close (its last) does.
  int victory_open_or_close_exit;
};

// Test names and failures show the fault by its name.
void PrintTo(const SweepFault& sweep, std::ostream* out) { *out << sweep.what; }

class FileFaultSweepTest : public ::testing::TestWithParam<std::tuple<SweepFault, std::size_t>> {};

TEST_P(FileFaultSweepTest, EveryOperationFailedInTurnEndsAsTheGameSays) {
  const auto& [sweep, shard] = GetParam();
  const GameRun& unfaulted = Unfaulted();
  ASSERT_GT(unfaulted.victory_first, 0u);
  // One past the last operation: a fault never met changes nothing.
  for (std::size_t operation = 1 + shard; operation <= unfaulted.file_operations + 1;
       operation += kShards) {
    SCOPED_TRACE("operation " + std::to_string(operation) + " of " +
                 std::to_string(unfaulted.file_operations));
    const GameRun run = PlayFromMemory(operation, sweep.fault);
    int expected_exit = kScriptEnded;
    if (operation == unfaulted.victory_first || operation == unfaulted.victory_last) {
      expected_exit = sweep.victory_open_or_close_exit;
    } else if (operation > unfaulted.victory_first && operation < unfaulted.victory_last) {
      expected_exit = sweep.victory_read_exit;
    }
    ASSERT_EQ(run.exit_code, expected_exit) << run.error;
    if (expected_exit != kScriptEnded) {
      EXPECT_TRUE(IsRuntimeErrorReport(run.error, expected_exit)) << run.error;
      continue;
    }
    // The game went on to the end of the script, whatever it left undrawn.
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.play_board, unfaulted.play_board);
    EXPECT_EQ(run.goal_board, unfaulted.goal_board);
    // The main screen drawn again after the victory screen hides any earlier fault.
    if (operation < unfaulted.victory_first) {
      EXPECT_TRUE(run.screen == unfaulted.screen);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, FileFaultSweepTest,
    ::testing::Combine(
        ::testing::Values(SweepFault{"access_denied",
                                     {platform::kAccessDenied, false},
                                     platform::kAccessDenied,
                                     platform::kAccessDenied},
                          // A short read leaves an open or a close alone.
                          SweepFault{
                              "short_read", {0, true}, platform::kDiskReadError, kScriptEnded}),
        ::testing::Range<std::size_t>(0, kShards)),
    [](const auto& test) {
      return std::string(std::get<0>(test.param).what) + "_shard" +
             std::to_string(std::get<1>(test.param));
    });

}  // namespace
}  // namespace faults_test
