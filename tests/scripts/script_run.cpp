#include "tests/scripts/script_run.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "app/boards.h"
#include "tests/app/game_machine.h"
#include "tools/run_script/script.h"
#include "tools/run_script/script_runner.h"

namespace scripts_test {
namespace {

// One directory per test for its screenshots: tests of this program may run side by side.
std::filesystem::path ScreenshotDirectory() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path directory = std::filesystem::path(EIGHTPUZZLE_SCREENSHOT_DIR) / name;
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

}  // namespace

std::filesystem::path GameDirectory() { return EIGHTPUZZLE_GAME_DIR; }

std::filesystem::path ScriptPath(std::string_view name) {
  return std::filesystem::path(EIGHTPUZZLE_SCRIPTS_DIR) / name;
}

ScriptRun RunScriptText(std::string_view text, const std::filesystem::path& game_directory) {
  hosts::headless::HeadlessPc pc;
  pc.machine().log().Enable();
  ScriptRun run{};
  run.screenshots = ScreenshotDirectory();
  run_script::Schedule(run_script::ParseScript(text), pc.host(), run.screenshots);
  run.result = run_script::RunGame(pc, game_directory);
  run.log = pc.machine().log().Entries();
  run.drawing_log = app_test::DrawingLog(pc.machine().log());
  run.final_mode = pc.machine().vga().mode();
  run.play_board = app::PlayBoard;
  run.goal_board = app::GoalBoard;
  run.solution_held = app::Solution.head != nullptr;
  return run;
}

ScriptRun RunScriptFile(std::string_view name, const std::filesystem::path& game_directory) {
  std::ifstream file(ScriptPath(name));
  EXPECT_TRUE(file) << "no script " << ScriptPath(name);
  std::ostringstream text;
  text << file.rdbuf();
  return RunScriptText(text.str(), game_directory);
}

std::string PrintedBoard(const solver::Board& board) {
  std::string printed;
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (cell % 3 == 1) printed += "\r\n";
    printed += "   " + std::to_string(board[cell]);
  }
  return printed;
}

}  // namespace scripts_test
