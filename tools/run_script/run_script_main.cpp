// Runs the game on the headless machine from a script of timed input, for tests and demos:
//   run_script [-C GAME_DIRECTORY] [-L DEVICE_LOG] SCRIPT
// The game reads its pictures from GAME_DIRECTORY (the current directory by default); paths in
// the script are taken from the current directory. With -L, the machine's device log (files
// opened, BIOS and mouse driver calls) is written to DEVICE_LOG, one event a line. The game's
// standard output and standard error are passed through, and its exit code is the runner's. When
// the script runs out while the game waits for input, the runner stops the game and exits with
// kScriptEndedExitCode.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "pc/device_log.h"
#include "tools/run_script/script.h"
#include "tools/run_script/script_runner.h"

namespace {

constexpr int kUsageExitCode = 64;
// No game exit code: the game ends with 0, 1 or a runtime error number.
constexpr int kScriptEndedExitCode = 255;

int Usage() {
  std::cerr << "usage: run_script [-C GAME_DIRECTORY] [-L DEVICE_LOG] SCRIPT\n";
  return kUsageExitCode;
}

bool WriteLog(const pc::DeviceLog& log, const std::filesystem::path& path) {
  std::ofstream file(path);
  for (const std::string& entry : log.Entries()) file << entry << '\n';
  return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path game_directory = std::filesystem::current_path();
  std::filesystem::path script_path;
  std::filesystem::path log_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-C" && i + 1 < argc) {
      game_directory = std::filesystem::absolute(argv[++i]);
    } else if (argument == "-L" && i + 1 < argc) {
      log_path = argv[++i];
    } else if (script_path.empty() && !argument.starts_with('-')) {
      script_path = argument;
    } else {
      return Usage();
    }
  }
  if (script_path.empty()) return Usage();

  std::ifstream file(script_path);
  if (!file) {
    std::cerr << "run_script: cannot read " << script_path.string() << "\n";
    return kUsageExitCode;
  }
  std::ostringstream text;
  text << file.rdbuf();

  hosts::headless::HeadlessMachine pc;
  try {
    run_script::Schedule(run_script::ParseScript(text.str()), pc.host(),
                         std::filesystem::current_path());
  } catch (const run_script::ScriptError& error) {
    std::cerr << script_path.string() << ": " << error.what() << "\n";
    return kUsageExitCode;
  }
  pc.host().set_console_pass_through(true);
  if (!log_path.empty()) pc.machine().log().Enable();
  const hosts::headless::RunResult result = run_script::RunGame(pc, game_directory);
  if (!log_path.empty() && !WriteLog(pc.machine().log(), log_path)) {
    std::cerr << "run_script: cannot write " << log_path.string() << "\n";
    return kUsageExitCode;
  }
  if (result.script_ended) {
    std::cerr << "run_script: the script ended while the game waited for input\n";
    return kScriptEndedExitCode;
  }
  return result.exit_code;
}
