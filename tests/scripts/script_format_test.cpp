/*
 * Tests the script format in two layers. The first tests call ParseScript directly and compare
 * either the whole event list of a valid script or the text of the ScriptError that a bad one
 * throws. The later tests start the built runner through the shell with RunRunner and judge it
 * from outside, by its exit code, its output and the log it writes, some with scripts that
 * WriteScript puts in a directory of the test.
 */
#include "tools/run_script/script.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/test_pictures.h"
#include "tests/scripts/script_run.h"

namespace run_script {
namespace {

using ::testing::ElementsAre;
using Kind = ScriptEvent::Kind;
using Button = ScriptEvent::Button;

// Only waits move the time: after 250 and 1000 the later events stand at 1250, and a wait's own
// event carries the time at which it ends. The time of day comes to 36,000,000 + 1,200,000 +
// 30,000 + 400 (40 hundredths) = 37,230,400 ms. A click with a position becomes move, press and
// release, and each code after `key` an event of its own.
TEST(ScriptFormatTest, EveryCommandHappensAtTheTimeTheWaitsBeforeItAddUpTo) {
  const std::vector<ScriptEvent> events = ParseScript(
      "# a comment line\n"
      "time 10:20:30.40\n"
      "move 300 95   # onto the scramble button\n"
      "wait 250\n"
      "click\n"
      "click 540 48\n"
      "\n"
      "wait 1000\n"
      "press right\n"
      "release\n"
      "key a 13 0 72\n"
      "screenshot shots/one.png\n");
  // Events are compared whole and in order, so a field not named here must have kept its default,
  // such as the button of a release.
  EXPECT_THAT(
      events,
      ElementsAre(ScriptEvent{.kind = Kind::kSetTime, .time_of_day_ms = 37'230'400},
                  ScriptEvent{.kind = Kind::kMove, .x = 300, .y = 95},
                  ScriptEvent{.kind = Kind::kWait, .at_ms = 250},
                  ScriptEvent{.kind = Kind::kPress, .at_ms = 250},
                  ScriptEvent{.kind = Kind::kRelease, .at_ms = 250},
                  ScriptEvent{.kind = Kind::kMove, .at_ms = 250, .x = 540, .y = 48},
                  ScriptEvent{.kind = Kind::kPress, .at_ms = 250},
                  ScriptEvent{.kind = Kind::kRelease, .at_ms = 250},
                  ScriptEvent{.kind = Kind::kWait, .at_ms = 1250},
                  ScriptEvent{.kind = Kind::kPress, .at_ms = 1250, .button = Button::kRight},
                  ScriptEvent{.kind = Kind::kRelease, .at_ms = 1250},
                  ScriptEvent{.kind = Kind::kKey, .at_ms = 1250, .code = 'a'},
                  ScriptEvent{.kind = Kind::kKey, .at_ms = 1250, .code = 13},
                  ScriptEvent{.kind = Kind::kKey, .at_ms = 1250, .code = 0},
                  ScriptEvent{.kind = Kind::kKey, .at_ms = 1250, .code = 72},
                  ScriptEvent{.kind = Kind::kScreenshot, .at_ms = 1250, .path = "shots/one.png"}));
}

struct BadLine {
  const char* script;
  const char* message;
};

class ScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrorTest, NamesTheLineOfTheFirstMistake) {
  try {
    ParseScript(GetParam().script);
    FAIL() << "accepted";
  } catch (const ScriptError& error) {
    // The full text is compared, so rewording a parser message means changing the table below too.
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ScriptErrorTest,
    ::testing::Values(
        BadLine{"move 1 2\njump 3\n", "line 2: unknown command or wrong number of arguments: jump"},
        BadLine{"move 1\n", "line 1: unknown command or wrong number of arguments: move"},
        BadLine{"move -1 2\n", "line 1: expected a position x y"},
        BadLine{"\n\nclick 5\n", "line 3: unknown command or wrong number of arguments: click"},
        BadLine{"press thumb\n", "line 1: expected left, right or middle"},
        BadLine{"key 256\n", "line 1: expected a character or a key code 0..255"},
        BadLine{"wait soon\n", "line 1: expected milliseconds"},
        BadLine{"time 24:00:00\n", "line 1: expected a time of day h:mm:ss or h:mm:ss.cc"},
        BadLine{"time 10:60:00\n", "line 1: expected a time of day h:mm:ss or h:mm:ss.cc"},
        BadLine{"time 10:00\n", "line 1: expected a time of day h:mm:ss or h:mm:ss.cc"}),
    [](const auto& case_info) { return "Mistake" + std::to_string(case_info.index); });

// The runner as a program: the game's output passed through, its exit code handed on.
struct ProgramRun {
  int exit_code;
  std::string output;
};

// The shell splits the command, so a path in `arguments` must hold no blanks. Standard error is
// merged into the output, so a test that compares the output exactly also fails on a stray error
// message.
ProgramRun RunRunner(const std::string& arguments) {
  const std::string command = std::string(EIGHTPUZZLE_RUN_SCRIPT) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code itself. A runner ended by a signal has no exit
  // code and gives -1, which differs from every real one (0 to 255).
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Writes `text` as the script `name` in `directory` and gives its path.
std::string WriteScript(const std::filesystem::path& directory, const std::string& name,
                        const char* text) {
  const std::string script = (directory / name).string();
  std::FILE* file = std::fopen(script.c_str(), "w");
  std::fputs(text, file);
  std::fclose(file);
  return script;
}

TEST(RunScriptProgramTest, PassesTheGamesOutputThroughAndEndsWithItsExitCode) {
  const app_test::PictureDirectory empty;
  const ProgramRun played = RunRunner("-C " + empty.path().string() + " " +
                                      scripts_test::ScriptPath("no_pictures.script").string());
  EXPECT_EQ(played.exit_code, 0);
  EXPECT_EQ(played.output, "\r\n   1   2   3\r\n   4   5   6\r\n   7   8   0");
}

TEST(RunScriptProgramTest, AGameThatFailsGivesItsRuntimeErrorAsExitCode) {
  const app_test::PictureDirectory empty;
  const std::string script = WriteScript(empty.path(), "goal.script", "click 60 110\nwait 5000\n");
  const ProgramRun failed = RunRunner("-C " + empty.path().string() + " " + script);
  EXPECT_EQ(failed.exit_code, 2);
  // The match stops before the address, which is left open; the number 002 agrees with the exit
  // code.
  EXPECT_THAT(failed.output, ::testing::StartsWith("Runtime error 002 at "));
}

TEST(RunScriptProgramTest, WritesTheDeviceLogWhenAsked) {
  const app_test::PictureDirectory empty;
  const std::filesystem::path log = empty.path() / "devices.log";
  const ProgramRun played = RunRunner("-L " + log.string() + " -C " + empty.path().string() + " " +
                                      scripts_test::ScriptPath("no_pictures.script").string());
  ASSERT_EQ(played.exit_code, 0);
  std::ifstream file(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  // The main screen enters the graphics mode before it draws its first picture, and the close
  // box leaves it last.
  ASSERT_GE(lines.size(), 3u);
  // The size check above keeps these indexes in range and the three entries distinct.
  EXPECT_EQ(lines.front(), "mode 12h");
  EXPECT_EQ(lines[1], "open warna");
  EXPECT_EQ(lines.back(), "mode 03h");
}

TEST(RunScriptProgramTest, AScriptThatRunsOutFirstEndsWith255) {
  const ProgramRun stopped =
      RunRunner(scripts_test::ScriptPath("two_presses_one_click.script").string() + " -C " +
                scripts_test::GameDirectory().string());
  EXPECT_EQ(stopped.exit_code, 255);
}

TEST(RunScriptProgramTest, ABadScriptIsRefusedBeforeTheGameStarts) {
  const app_test::PictureDirectory empty;
  // The first line is valid, so the mistake is found only by reading past a playable click.
  const std::string script = WriteScript(empty.path(), "bad.script", "click 60 110\nfly\n");
  const ProgramRun refused = RunRunner(script);
  EXPECT_EQ(refused.exit_code, 64);
  EXPECT_THAT(refused.output, ::testing::HasSubstr("line 2: unknown command"));
}

}  // namespace
}  // namespace run_script
