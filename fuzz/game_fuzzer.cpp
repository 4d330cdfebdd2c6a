// Any bytes as a player's input to the whole game, from its start: pointer moves, presses and
// releases, clicks, keys, waits and changes of the time of day, each at its moment. At every
// poll the game's state must hold (tools/game_checks), and the game may end only through the
// close box (exit code 0); a game still waiting when the input runs out is stopped.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "app/boards.h"
#include "app/buttons.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "fuzz/fuzz_input.h"
#include "hosts/headless/headless_machine.h"
#include "hosts/headless/memory_files.h"
#include "platform/program.h"
#include "platform/run.h"
#include "tools/game_checks/game_checks.h"

namespace {

namespace headless = hosts::headless;

// Where a player's pointer matters: the centres of the 18 cells and the 4 buttons' click
// rectangles, the close box, and the corners of the first cell and of the solve button.
std::array<headless::Move, 27> Targets() {
  std::array<headless::Move, 27> targets{};
  std::size_t next = 0;
  for (const int left : {app::kPlayBoardLeft, app::kGoalBoardLeft}) {
    for (int cell = 1; cell <= 9; ++cell) targets[next++] = game_checks::CellCentre(left, cell);
  }
  for (const app::Button& button : app::kButtons)
    targets[next++] = game_checks::Centre(button.click);
  targets[next++] = game_checks::Centre(app::kCloseBox);
  targets[next++] = {app::kPlayBoardLeft, app::kBoardTop};
  targets[next++] = {app::kPlayBoardLeft + app::kCellSize, app::kBoardTop + app::kCellSize};
  targets[next++] = {app::kButtons[1].click.x1, app::kButtons[1].click.y1};
  targets[next++] = {app::kButtons[1].click.x2, app::kButtons[1].click.y2};
  return targets;
}

constexpr std::size_t kMaxActions = 256;
constexpr std::uint32_t kMillisecondsPerDay = 24u * 60 * 60 * 1000;

// Left twice as often as the others.
constexpr std::array<pc::MouseButton, 4> kButtonOfByte = {
    pc::MouseButton::kLeft, pc::MouseButton::kRight, pc::MouseButton::kMiddle,
    pc::MouseButton::kLeft};
pc::MouseButton ButtonOf(std::uint8_t byte) { return kButtonOfByte[byte % 4]; }

// Puts the input's actions on the host's timeline; each takes 10 ms but the waits.
void Schedule(fuzz::FuzzInput& input, headless::HeadlessHost& host) {
  static const std::array<headless::Move, 27> targets = Targets();
  std::uint64_t now_ms = 0;
  for (std::size_t action = 0; action < kMaxActions && !input.Empty(); ++action) {
    const std::uint8_t kind = input.TakeByte();
    const std::uint8_t argument = input.TakeByte();
    const headless::Move target = targets[argument % targets.size()];
    switch (kind % 9) {
      case 0:
        host.At(now_ms, target);
        break;
      case 1: {
        const auto x = static_cast<std::uint16_t>(input.TakeWord());
        host.At(now_ms, headless::Move{x % 700 - 30, argument * 2 - 20});
        break;
      }
      case 2:
        host.At(now_ms, headless::Button{ButtonOf(argument), true});
        break;
      case 3:
        host.At(now_ms, headless::Button{ButtonOf(argument), false});
        break;
      case 4:
      case 5:
        host.At(now_ms, target);
        host.At(now_ms, headless::Button{pc::MouseButton::kLeft, true});
        host.At(now_ms, headless::Button{pc::MouseButton::kLeft, false});
        break;
      case 6:
        host.At(now_ms, headless::Key{argument, (kind & 0x80) != 0});
        break;
      case 7:
        now_ms += std::uint64_t{argument} * 50;
        host.At(now_ms, headless::Wait{});
        break;
      case 8: {
        const auto high = static_cast<std::uint16_t>(input.TakeWord());
        const std::uint32_t time = (std::uint32_t{high} << 8 | argument) % kMillisecondsPerDay;
        host.At(now_ms, headless::SetTimeOfDay{time});
        break;
      }
    }
    now_ms += 10;
  }
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "game fuzzer: %s\n", what.c_str());
  std::abort();
}

// The picture set served from memory to a machine that draws the tiles for the checker, and to
// the one machine every input plays on.
platform::Run& ServingThePictures(platform::Run& run) {
  pc::Machine& machine = run.machine();
  // A directory that cannot exist: any other name the game opens is not found.
  machine.files().set_directory("/nonexistent/fuzz");
  static const headless::PicturesInMemory pictures = [] {
    std::optional<headless::PicturesInMemory> read =
        headless::PicturesInMemory::Read(EIGHTPUZZLE_GAME_DIR);
    if (!read) Fail("cannot read the picture set in " EIGHTPUZZLE_GAME_DIR);
    return std::move(*read);
  }();
  pictures.ServeTo(machine.files());
  return run;
}

struct Harness {
  Harness() { ServingThePictures(run); }

  headless::HeadlessMachine reference;
  game_checks::GameChecker checker{ServingThePictures(reference.run())};
  game_checks::CheckedHost host{checker};
  platform::Run run{host};
};

bool InCloseBox(int x, int y) {
  const app::Rect& box = app::kCloseBox;
  return x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  harness.run.Restart();
  pc::Machine& machine = harness.run.machine();
  harness.host.script() = headless::HeadlessHost();

  fuzz::FuzzInput input(data, size);
  Schedule(input, harness.host.script());
  const int exit_code = platform::RunProgram(harness.run, app::MainLoop);
  if (exit_code == game_checks::CheckedHost::kFaultExitCode) Fail(harness.host.fault());
  if (exit_code == headless::HeadlessHost::kScriptEndedExitCode) return 0;
  if (exit_code != 0) Fail("the game ended with exit code " + std::to_string(exit_code));
  if (const pc::Pointer pointer = machine.mouse().ReadPointer();
      !InCloseBox(pointer.x, pointer.y)) {
    Fail("the game ended with the pointer off the close box");
  }
  if (machine.vga().mode() != pc::VideoMode::kText80x25) Fail("the game ended in a graphics mode");
  return 0;
}
