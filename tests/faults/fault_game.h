#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/file_system.h"
#include "solver/board.h"

namespace faults_test {

// The painted picture set.
std::filesystem::path GameDirectory();

// One whole game, as a script: the main screen, a scramble, a search, the solution played, the
// goal reached again by hand, the victory screen and back to the main screen, where the script
// ends.
extern const char* const kWholeGame;

// What a run of the game left behind.
struct GameRun {
  int exit_code;
  std::string output;  // what the program wrote to standard output
  std::string error;   // ... and to standard error
  solver::Board play_board;
  solver::Board goal_board;
  std::vector<std::uint8_t> screen;  // video memory of the 640x480 screen at the end
  std::size_t file_operations;
  // The victory screen's own file operations, numbered as the file system counts them: those
  // after the goal's 4-second pause, up to its first look at the keyboard. Empty when it did
  // not get that far.
  std::size_t victory_first = 0;
  std::size_t victory_last = 0;
};

// Plays `script` from the start of the game on a fresh machine, its pictures from `directory`
// (or, when `from_memory`, the painted set's from memory, read once a process), with `fault`
// planned at `operation` if given.
// `on_poll` runs at every poll of the game, for a test that changes the files meanwhile.
struct GameSetup {
  const char* script = kWholeGame;
  std::filesystem::path directory = GameDirectory();
  bool from_memory = false;
  std::optional<std::size_t> operation;
  pc::FileSystem::Fault fault{};
  std::function<void(std::uint64_t now_ms)> on_poll;
};
GameRun PlayGame(const GameSetup& setup);

// Whether `error` is the runtime error report of `number`.
bool IsRuntimeErrorReport(const std::string& error, int number);

}  // namespace faults_test
