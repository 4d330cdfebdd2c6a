#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/vga.h"
#include "solver/board.h"

namespace scripts_test {

// The painted picture set the game plays with, and the directory of the scripts.
std::filesystem::path GameDirectory();
std::filesystem::path ScriptPath(std::string_view name);

// The current test's own directory for screenshots, made empty: tests of this program may run
// side by side.
std::filesystem::path ScreenshotDirectory();

// What one scripted run of the game left behind.
struct ScriptRun {
  hosts::headless::RunResult result;
  std::vector<std::string> log;          // the machine's device log
  std::vector<std::uint64_t> log_times;  // when each entry of it was made, in ms of virtual time
  std::vector<std::string> drawing_log;  // of it, the files opened and the pointer hidden or shown
  pc::VideoMode final_mode;
  pc::RgbImage final_screen;  // what the display showed when the run ended
  solver::Board play_board;
  solver::Board goal_board;
  bool solution_held;
  std::filesystem::path screenshots;  // where the script's screenshots went
};

// Runs the game from its start on a fresh headless PC, fed by the script text, reading its
// pictures from `game_directory`.
ScriptRun RunScriptText(std::string_view text,
                        const std::filesystem::path& game_directory = GameDirectory());
ScriptRun RunScriptFile(std::string_view name,
                        const std::filesystem::path& game_directory = GameDirectory());

// When the last event of the script text happens, in ms of virtual time from the run's start.
std::uint64_t ScriptEnd(std::string_view text);

// The drawing log of the entries made at `from_ms` of virtual time or later.
std::vector<std::string> DrawingLogFrom(const ScriptRun& run, std::uint64_t from_ms);
// When the machine logged `entry` ("open 0.bmp"), each time it did, in ms of virtual time.
std::vector<std::uint64_t> TimesOf(const ScriptRun& run, std::string_view entry);

// The board as the search prints it: a line break before each row, four characters a cell.
std::string PrintedBoard(const solver::Board& board);

}  // namespace scripts_test
