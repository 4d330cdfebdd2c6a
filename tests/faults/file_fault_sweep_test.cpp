// One whole game played once for every file operation it makes, that operation failing: a
// picture the game draws is left undrawn and the game goes on; an operation of the victory
// screen ends the game with the runtime error report and the error as the exit code.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/hosts/headless/headless_host.h"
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
  // ... and when its open or close does: the fault leaves those alone without an error.
  int victory_open_exit;
};

class FileFaultSweepTest : public ::testing::TestWithParam<std::tuple<SweepFault, std::size_t>> {};

TEST_P(FileFaultSweepTest, EveryOperationFailedInTurnEndsAsTheGameSays) {
  const auto& [sweep, shard] = GetParam();
  const GameRun& unfaulted = Unfaulted();
  ASSERT_GT(unfaulted.victory_first, 0u);
  std::size_t victory_errors = 0;
  // One past the last operation: a fault never met changes nothing.
  for (std::size_t operation = 1 + shard; operation <= unfaulted.file_operations + 1;
       operation += kShards) {
    SCOPED_TRACE("operation " + std::to_string(operation) + " of " +
                 std::to_string(unfaulted.file_operations));
    const GameRun run = PlayFromMemory(operation, sweep.fault);
    const bool of_victory =
        operation >= unfaulted.victory_first && operation <= unfaulted.victory_last;
    if (of_victory && run.exit_code != kScriptEnded) {
      ++victory_errors;
      EXPECT_EQ(run.exit_code, sweep.victory_read_exit);
      EXPECT_TRUE(IsRuntimeErrorReport(run.error, run.exit_code)) << run.error;
      continue;
    }
    if (of_victory) {
      EXPECT_EQ(sweep.victory_open_exit, kScriptEnded);
    }
    // The game went on to the end of the script, whatever it left undrawn.
    ASSERT_EQ(run.exit_code, kScriptEnded) << run.error;
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.play_board, unfaulted.play_board);
    EXPECT_EQ(run.goal_board, unfaulted.goal_board);
    // The main screen drawn again after the victory screen hides any earlier fault.
    if (operation < unfaulted.victory_first) {
      EXPECT_TRUE(run.screen == unfaulted.screen);
    }
  }
  // Every operation of the victory screen ends it, or with a short read every read does.
  std::size_t victory_in_shard = 0;
  for (std::size_t operation = unfaulted.victory_first; operation <= unfaulted.victory_last;
       ++operation) {
    if (operation % kShards == (1 + shard) % kShards) ++victory_in_shard;
  }
  if (sweep.victory_open_exit != kScriptEnded) {
    EXPECT_EQ(victory_errors, victory_in_shard);
  }
  RecordProperty("victory_errors", static_cast<int>(victory_errors));
}

// Shards of a short read add up, since which of the victory screen's operations are reads
// shows only across all of them.
TEST(FileFaultSweepTotalsTest, AShortReadEndsTheVictoryScreenAtEachOfItsReadsAlone) {
  const GameRun& unfaulted = Unfaulted();
  std::size_t errors = 0;
  for (std::size_t operation = unfaulted.victory_first; operation <= unfaulted.victory_last;
       ++operation) {
    const GameRun run = PlayFromMemory(operation, {0, true});
    if (run.exit_code != kScriptEnded) {
      ++errors;
      EXPECT_EQ(run.exit_code, platform::kDiskReadError);
    }
  }
  // All but its open and its close.
  EXPECT_EQ(errors, unfaulted.victory_last - unfaulted.victory_first + 1 - 2);
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, FileFaultSweepTest,
    ::testing::Combine(
        ::testing::Values(
            SweepFault{"access_denied", {platform::kAccessDenied, false}, platform::kAccessDenied,
                       platform::kAccessDenied},
            SweepFault{"short_read", {0, true}, platform::kDiskReadError, kScriptEnded}),
        ::testing::Range<std::size_t>(0, kShards)),
    [](const auto& test) {
      return std::string(std::get<0>(test.param).what) + "_shard" +
             std::to_string(std::get<1>(test.param));
    });

}  // namespace
}  // namespace faults_test
