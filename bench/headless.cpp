// The headless host's screenshot (the display read out and written as PNG) and the runtime's
// random numbers, as a scripted run and the scramble use them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "hosts/headless/headless_machine.h"
#include "hosts/headless/png_file.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "platform/random.h"
#include "platform/run.h"

namespace {

namespace fs = std::filesystem;

// A main-screen-like display: bars of every colour over the whole screen.
void DrawColourBars() {
  std::int16_t driver = platform::kVgaDriver;
  std::int16_t mode = platform::kVgaHiMode;
  platform::InitGraph(driver, mode, "");
  for (std::uint16_t colour = 0; colour < 16; ++colour) {
    platform::SetFillStyle(platform::kSolidFill, colour);
    platform::Bar(static_cast<std::int16_t>(colour * 40), 0,
                  static_cast<std::int16_t>(colour * 40 + 39), 479);
  }
}

void BM_Screenshot(benchmark::State& state) {
  hosts::headless::HeadlessMachine machine;
  platform::CurrentRunScope scope(machine.run());
  DrawColourBars();
  std::string pattern = (fs::temp_directory_path() / "bench_screenshot.XXXXXX").string();
  const fs::path directory = ::mkdtemp(pattern.data());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        hosts::headless::WritePng(machine.machine().vga().Render(), directory / "shot.png"));
  }
  fs::remove_all(directory);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

void BM_RandomDraw(benchmark::State& state) {
  hosts::headless::HeadlessMachine machine;
  platform::CurrentRunScope scope(machine.run());
  platform::Randomize();
  for (auto _ : state) benchmark::DoNotOptimize(platform::Random(5));
}
BENCHMARK(BM_RandomDraw);

}  // namespace
