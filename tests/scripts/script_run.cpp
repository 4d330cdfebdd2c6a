/*
 * Plays a script against the game on a headless machine and gathers what the run left behind in a
 * ScriptRun. RunScriptText does the work: it schedules the parsed events on the host, runs the
 * main loop to its end and then copies out the screen, the boards and the device log. TimingHost
 * sits between machine and script to give each log entry a time, and DrawingLogFrom and TimesOf
 * rely on those times matching the log index by index.
 */
#include "tests/scripts/script_run.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/boards.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "platform/program.h"
#include "platform/run.h"
#include "tests/app/game_machine.h"
#include "tools/run_script/script.h"
#include "tools/run_script/script_runner.h"

namespace scripts_test {
namespace {

// The script's host, noting when the machine logged each entry. Virtual time moves only inside
// the host's Delay and Poll, so an entry logged since the previous call was logged at the time
// the next call begins with.
class TimingHost final : public pc::Host {
 public:
  hosts::headless::HeadlessHost& script() { return script_; }
  // When each entry of the machine's log was made, at the end of the run.
  std::vector<std::uint64_t> LogTimes(pc::Machine& machine) {
    // Entries logged after the last Delay or Poll have no time yet; this gives them one.
    Stamp(machine);
    return times_;
  }

  bool HasDisplay() const override { return script_.HasDisplay(); }
  std::uint32_t MillisecondsSinceMidnight() override { return script_.MillisecondsSinceMidnight(); }
  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override {
    // The stamp must come before the call is passed on, since the call moves the time and the
    // entries would get the later one.
    Stamp(machine);
    script_.Delay(machine, milliseconds);
  }
  void Poll(pc::Machine& machine, pc::PollKind kind) override {
    Stamp(machine);
    script_.Poll(machine, kind);
  }
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    return script_.WriteConsole(stream, bytes);
  }

 private:
  // Growing the list fills only the new places and leaves earlier times alone: with 3 times held
  // and 5 entries logged, entries 3 and 4 get the current time.
  void Stamp(pc::Machine& machine) {
    times_.resize(machine.log().Entries().size(), script_.now_ms());
  }

  hosts::headless::HeadlessHost script_;
  std::vector<std::uint64_t> times_;
};

}  // namespace

// Needs a running test, whose name it uses. Each call empties the directory, so a second run in
// one test deletes the first one's screenshots.
std::filesystem::path ScreenshotDirectory() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    // Parameterized tests have a slash in their names, which would otherwise make nested
    // directories.
    if (c == '/') c = '_';
  }
  const std::filesystem::path directory = std::filesystem::path(EIGHTPUZZLE_SCREENSHOT_DIR) / name;
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

std::filesystem::path GameDirectory() { return EIGHTPUZZLE_GAME_DIR; }

std::filesystem::path ScriptPath(std::string_view name) {
  return std::filesystem::path(EIGHTPUZZLE_SCRIPTS_DIR) / name;
}

ScriptRun RunScriptText(std::string_view text, const std::filesystem::path& game_directory) {
  TimingHost host;
  platform::Run game(host);
  pc::Machine& machine = game.machine();
  // The log is switched on before the program starts, so that its first entries are kept.
  machine.log().Enable();
  machine.files().set_directory(game_directory);
  ScriptRun run{};
  run.screenshots = ScreenshotDirectory();
  run_script::Schedule(run_script::ParseScript(text), host.script(), run.screenshots);
  const int exit_code = platform::RunProgram(game, app::MainLoop);
  const app::ProgramState& state = game.globals().Get<app::ProgramState>();
  run.result = {exit_code, host.script().script_ended(), host.script().output(),
                host.script().error()};
  run.log = machine.log().Entries();
  run.log_times = host.LogTimes(machine);
  run.drawing_log = app_test::DrawingLog(run.log);
  run.final_mode = machine.vga().mode();
  run.final_screen = machine.vga().Render();
  run.play_board = state.PlayBoard;
  run.goal_board = state.GoalBoard;
  run.solution_held = state.Solution.head != nullptr;
  return run;
}

ScriptRun RunScriptFile(std::string_view name, const std::filesystem::path& game_directory) {
  std::ifstream file(ScriptPath(name));
  // An ASSERT can't be used in a function that returns a value, so after a missing file is
  // reported the run goes on with an empty script.
  EXPECT_TRUE(file) << "no script " << ScriptPath(name);
  std::ostringstream text;
  text << file.rdbuf();
  return RunScriptText(text.str(), game_directory);
}

// A closing wait counts, since its event carries its end: a click followed by `wait 250` gives
// 250. A script without events gives 0.
std::uint64_t ScriptEnd(std::string_view text) {
  const std::vector<run_script::ScriptEvent> events = run_script::ParseScript(text);
  return events.empty() ? 0 : events.back().at_ms;
}

std::vector<std::string> DrawingLogFrom(const ScriptRun& run, std::uint64_t from_ms) {
  // The binary search needs times that never fall. With times 0, 0, 250, 400 and `from_ms` 250 it
  // finds index 2, where the log is then cut.
  const auto first = std::lower_bound(run.log_times.begin(), run.log_times.end(), from_ms);
  return app_test::DrawingLog({run.log.begin() + (first - run.log_times.begin()), run.log.end()});
}

std::vector<std::uint64_t> TimesOf(const ScriptRun& run, std::string_view entry) {
  std::vector<std::uint64_t> times;
  for (std::size_t i = 0; i < run.log.size(); ++i) {
    if (run.log[i] == entry) times.push_back(run.log_times[i]);
  }
  return times;
}

std::string PrintedBoard(const solver::Board& board) {
  std::string printed;
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    // Cells count from 1, so 1, 4 and 7 begin a row.
    if (cell % 3 == 1) printed += "\r\n";
    printed += "   " + std::to_string(board[cell]);
  }
  return printed;
}

}  // namespace scripts_test
