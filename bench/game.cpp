// The game on the headless machine with the painted pictures: start-up to the full main screen,
// the main screen alone, and one poll of the main loop.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/buttons.h"
#include "app/main_loop.h"
#include "app/main_screen.h"
#include "app/program_state.h"
#include "bench/still_host.h"
#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/program.h"
#include "platform/run.h"

namespace {

// The picture set beside the benchmarks' directory, as the build paints it.
std::filesystem::path GameDirectory() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
}

// Runs `body` after the main screen, with the pointer at (x, y).
template <typename Body>
void AfterMainScreen(int x, int y, const Body& body) {
  bench::StillHost host(/*has_display=*/true);
  platform::Run run(host);
  pc::Machine& machine = run.machine();
  machine.files().set_directory(GameDirectory());
  machine.mouse().MoveTo(x, y);
  platform::RunProgram(run, [&] {
    app::DrawMainScreen();
    body();
  });
}

// From a fresh machine to the main screen on the display: the run ends at the first poll that
// finds no input to come.
void BM_StartToFullMainScreen(benchmark::State& state) {
  for (auto _ : state) {
    hosts::headless::HeadlessMachine pc;
    pc.machine().files().set_directory(GameDirectory());
    benchmark::DoNotOptimize(pc.Run(app::MainLoop));
  }
}
BENCHMARK(BM_StartToFullMainScreen)->Unit(benchmark::kMillisecond);

// The main screen drawn again and again, every picture read from disk each time.
void BM_DrawMainScreen(benchmark::State& state) {
  hosts::headless::HeadlessMachine pc;
  pc.machine().files().set_directory(GameDirectory());
  pc.Run([&] {
    for (auto _ : state) app::DrawMainScreen();
  });
}
BENCHMARK(BM_DrawMainScreen)->Unit(benchmark::kMillisecond);

// One poll with the pointer at rest over the body of the window: the game's idle cost.
void BM_PollAtRest(benchmark::State& state) {
  AfterMainScreen(320, 240, [&] {
    for (auto _ : state) app::Poll();
  });
}
BENCHMARK(BM_PollAtRest)->Unit(benchmark::kMicrosecond);

// One poll with the pointer held just above the solve button's picture, where every poll
// redraws the button.
void BM_PollAboveSolveButton(benchmark::State& state) {
  AfterMainScreen(300, 113, [&] {
    app::State().HoverButton = app::kSolveButton;
    for (auto _ : state) app::Poll();
  });
}
BENCHMARK(BM_PollAboveSolveButton)->Unit(benchmark::kMicrosecond);

}  // namespace
