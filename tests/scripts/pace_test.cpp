// The game's pace on the virtual clock: the pause after each move played from a solution, and
// the wait between reaching the goal and the victory picture, each looked at on both sides of
// its edge.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scripts/screen_checks.h"
#include "tests/scripts/script_run.h"

namespace scripts_test {
namespace {

using ::testing::ElementsAre;

struct TimedLine {
  std::uint64_t at_ms;
  std::string line;
};

// A script doing each line at its time, in ms from the start of the run; `lines` in time order.
std::string Timed(const std::vector<TimedLine>& lines) {
  std::string script;
  std::uint64_t now = 0;
  for (const auto& [at_ms, line] : lines) {
    if (at_ms > now) script += "wait " + std::to_string(at_ms - now) + "\n";
    now = at_ms;
    script += line + "\n";
  }
  return script;
}

// The times of `times` from `from_ms` on.
std::vector<std::uint64_t> From(std::uint64_t from_ms, const std::vector<std::uint64_t>& times) {
  std::vector<std::uint64_t> later;
  for (const std::uint64_t at : times) {
    if (at >= from_ms) later.push_back(at);
  }
  return later;
}

// The goal board three moves from the play board, and a search done by 400 ms.
const std::vector<TimedLine> kSolvedThreeMovesAway = {
    {0, "click 450 230"}, {100, "click 450 170"}, {200, "click 390 170"}, {300, "click 300 125"}};
constexpr std::uint64_t kPlayStart = 400;
// The play board after each move of that solution.
const std::vector<solver::Board> kAfterMoves = {
    {{1, 2, 3, 4, 5, 6, 7, 0, 8}}, {{1, 2, 3, 4, 0, 6, 7, 5, 8}}, {{1, 2, 3, 0, 4, 6, 7, 5, 8}}};

struct PlaybackCase {
  const char* name;
  // Clicks from kPlayStart on that play the whole solution: one on the play button, or three
  // on the next button, the later ones while the move before still pauses.
  std::vector<TimedLine> clicks;

  friend void PrintTo(const PlaybackCase& playback, std::ostream* out) { *out << playback.name; }
};

class PlaybackPaceTest : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(PlaybackPaceTest, EachMoveIsShownAHundredMillisecondsAfterThePreviousOne) {
  std::vector<TimedLine> lines = kSolvedThreeMovesAway;
  std::vector<TimedLine> after = GetParam().clicks;
  // The screen at each move's last moment and one millisecond after, as (ms after the first
  // move, moves shown).
  const std::vector<std::pair<std::uint64_t, std::size_t>> looks = {
      {100, 1}, {101, 2}, {200, 2}, {201, 3}, {300, 3}};
  for (const auto& [at, moves] : looks) {
    after.push_back({kPlayStart + at, "screenshot " + std::to_string(at) + ".png"});
  }
  std::stable_sort(after.begin(), after.end(),
                   [](const TimedLine& a, const TimedLine& b) { return a.at_ms < b.at_ms; });
  lines.insert(lines.end(), after.begin(), after.end());
  const ScriptRun run = RunScriptText(Timed(lines));

  // Each move draws the blank where the tile was; the status picture follows the last move's
  // pause.
  EXPECT_THAT(From(kPlayStart, TimesOf(run, "open 0.bmp")),
              ElementsAre(kPlayStart, kPlayStart + 100, kPlayStart + 200));
  EXPECT_THAT(From(kPlayStart, TimesOf(run, "open blank .bmp")), ElementsAre(kPlayStart + 300));
  for (const auto& [at, moves] : looks) {
    SCOPED_TRACE(std::to_string(at) + " ms after the first move");
    EXPECT_TRUE(ShowsBoard(ReadScreenshot(run.screenshots / (std::to_string(at) + ".png")), 30,
                           kAfterMoves[moves - 1]));
  }
  EXPECT_EQ(run.play_board, kAfterMoves.back());
  EXPECT_FALSE(run.solution_held);
}

INSTANTIATE_TEST_SUITE_P(PlayAndStep, PlaybackPaceTest,
                         ::testing::Values(PlaybackCase{"Play", {{kPlayStart, "click 300 155"}}},
                                           PlaybackCase{"Step",
                                                        {{kPlayStart, "click 300 185"},
                                                         {kPlayStart + 10, "click"},
                                                         {kPlayStart + 110, "click"}}}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(GoalWaitTest, TheVictoryPictureComesFourSecondsAfterTheGoal) {
  constexpr std::uint64_t kReached = 100;
  const ScriptRun run = RunScriptText(Timed({{kReached, "click 60 110"},  // at start: the goal
                                             {kReached + 4000, "screenshot last_moment.png"},
                                             {kReached + 4001, "screenshot victory.png"},
                                             {kReached + 4100, "key 13"},
                                             {kReached + 4200, "wait 0"}}));
  EXPECT_THAT(TimesOf(run, "open menang.bmp"), ElementsAre(kReached + 4000));
  const pc::RgbImage last_moment = ReadScreenshot(run.screenshots / "last_moment.png");
  EXPECT_TRUE(ShowsPicture(last_moment, "final .bmp", 250, 400));
  EXPECT_TRUE(IsWhite(last_moment, {551}, Range(38, 281))) << "the main screen's frame";
  EXPECT_FALSE(ShowsVictoryPicture(last_moment));
  EXPECT_TRUE(ShowsVictoryPicture(ReadScreenshot(run.screenshots / "victory.png")));
}

}  // namespace
}  // namespace scripts_test
