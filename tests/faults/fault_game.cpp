/*
 * Plays one scripted game on a fresh emulated machine and collects what it left behind. The script
 * drives a host that passes delays and polls on to the headless one, noting on the way the file
 * operation count around the victory screen. The files and any planned fault are set before the
 * program starts, and the results are read once it has returned, while the run still holds its
 * machine and state.
 */
#include "tests/faults/fault_game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/boards.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "hosts/headless/forwarding_host.h"
#include "hosts/headless/memory_files.h"
#include "pc/machine.h"
#include "platform/program.h"
#include "platform/run.h"
#include "tools/run_script/script.h"
#include "tools/run_script/script_runner.h"

namespace faults_test {
namespace {

// The victory screen is recognised only by a delay of exactly this length, so it must equal the
// game's own pause at the goal.
constexpr std::uint32_t kGoalPauseMs = 4000;

// The scripted host, watching where the victory screen's file operations lie.
class WatchingHost final : public hosts::headless::ForwardingHost {
 public:
  WatchingHost(GameRun& run, const std::function<void(std::uint64_t)>& on_poll)
      : run_(run), on_poll_(on_poll) {}

  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override {
    // With 120 operations made before the pause, the first is 121; if the count is 150 at the next
    // keyboard poll, the last is 150. Zeroing the last lets a later pause start a new range.
    if (milliseconds == kGoalPauseMs) {
      run_.victory_first = machine.files().operations() + 1;
      run_.victory_last = 0;
    }
    ForwardingHost::Delay(machine, milliseconds);
  }
  void Poll(pc::Machine& machine, pc::PollKind kind) override {
    if (kind == pc::PollKind::kKeyboard && run_.victory_first != 0 && run_.victory_last == 0) {
      run_.victory_last = machine.files().operations();
    }
    // Runs before the poll is forwarded, so a test's file changes are in place before the game
    // goes on.
    if (on_poll_) on_poll_(script().now_ms());
    ForwardingHost::Poll(machine, kind);
  }

 private:
  GameRun& run_;
  // Held by reference, so the setup must outlive the host.
  const std::function<void(std::uint64_t)>& on_poll_;
};

const hosts::headless::PicturesInMemory& PaintedPictures() {
  static const hosts::headless::PicturesInMemory pictures = [] {
    std::optional<hosts::headless::PicturesInMemory> read =
        hosts::headless::PicturesInMemory::Read(GameDirectory());
    if (!read) {
      std::fprintf(stderr, "cannot read the pictures of %s\n", GameDirectory().c_str());
      std::abort();
    }
    return std::move(*read);
  }();
  return pictures;
}

}  // namespace

std::filesystem::path GameDirectory() { return EIGHTPUZZLE_GAME_DIR; }

const char* const kWholeGame = R"(time 9:00:02
click 300 95      # scramble
wait 3000
click 300 125     # solve
wait 1000
click 300 155     # play the whole solution
wait 5000
click 120 230     # the goal by hand: cell 8 into the blank and back
wait 200
click 180 230
wait 5000         # the pause at the goal, then the victory screen
key x
wait 1000
)";

GameRun PlayGame(const GameSetup& setup) {
  GameRun run{};
  WatchingHost host(run, setup.on_poll);
  platform::Run game(host);
  pc::Machine& machine = game.machine();
  machine.files().set_directory(setup.directory);
  if (setup.from_memory) PaintedPictures().ServeTo(machine.files());
  if (setup.operation) machine.files().PlanFault(*setup.operation, setup.fault);
  run_script::Schedule(run_script::ParseScript(setup.script), host.script(), {});
  run.exit_code = platform::RunProgram(game, app::MainLoop);
  const app::ProgramState& state = game.globals().Get<app::ProgramState>();
  run.output = host.script().output();
  run.error = host.script().error();
  run.play_board = state.PlayBoard;
  run.goal_board = state.GoalBoard;
  // Row by row, so pixel (x, y) lies at y * kWidth + x.
  for (int y = 0; y < pc::Vga::kHeight; ++y) {
    for (int x = 0; x < pc::Vga::kWidth; ++x) run.screen.push_back(machine.vga().Pixel(x, y));
  }
  run.file_operations = machine.files().operations();
  // A pause with no keyboard poll after it leaves the range open; both ends become 0, meaning
  // empty.
  if (run.victory_last == 0) run.victory_first = 0;
  return run;
}

bool IsRuntimeErrorReport(const std::string& error, int number) {
  char start[32];
  std::snprintf(start, sizeof start, "Runtime error %03d at ", number);
  // The minimum keeps substr from throwing when the error is shorter than the prefix.
  const std::string place = error.substr(std::min(error.size(), std::strlen(start)));
  // SSSS:OOOO in upper-case hexadecimal.
  const auto hex = [&](std::size_t from) {
    return std::all_of(place.begin() + static_cast<std::ptrdiff_t>(from),
                       place.begin() + static_cast<std::ptrdiff_t>(from + 4),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
  };
  // The size test comes before the digit tests, which would otherwise read past a short string: 4
  // + 1 + 4 characters of address and 3 of ending make 12.
  return error.rfind(start, 0) == 0 && place.size() == 12 && hex(0) && place[4] == ':' && hex(5) &&
         place.substr(9) == ".\r\n";
}

}  // namespace faults_test
