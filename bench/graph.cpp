// The graphics kernel and the VGA at full-screen sizes: each of these should take a few
// milliseconds at most.
#include <benchmark/benchmark.h>

#include <array>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "platform/interrupts.h"
#include "platform/run.h"

namespace {

// Times whole-screen work on an emulated PC. Each benchmark builds its own headless machine and
// makes its run the current one first, because the platform calls take no machine argument and act
// on the current run. Setup stays outside the timed loop. The drawing benchmarks count pixels as
// items, 307,200 an iteration.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct GraphicsScreen {
  GraphicsScreen() {
    std::int16_t driver = platform::kVgaDriver;
    std::int16_t mode = platform::kVgaHiMode;
    platform::InitGraph(driver, mode, "");
  }
  hosts::headless::HeadlessMachine pc;
  // Declared after pc because members are built in order: the scope needs pc's run, and InitGraph
  // in the constructor body needs both.
  platform::CurrentRunScope scope{pc.run()};
};

void BM_PutPixelFullScreen(benchmark::State& state) {
  GraphicsScreen screen;
  for (auto _ : state) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        platform::PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                           static_cast<std::uint16_t>(x ^ y));
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PutPixelFullScreen)->Unit(benchmark::kMillisecond);

void BM_FloodFillFullScreen(benchmark::State& state) {
  GraphicsScreen screen;
  std::uint16_t fill = 0;
  for (auto _ : state) {
    platform::SetFillStyle(platform::kSolidFill, fill);
    platform::FloodFill(320, 240, 15);
    // Cycles through 0 to 14, so the fill never takes the border colour 15; a screen full of that
    // colour would stop the next fill at its seed.
    fill = static_cast<std::uint16_t>((fill + 1) % 15);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FloodFillFullScreen)->Unit(benchmark::kMillisecond);

// A 640x480 picture's worth of mode-101h pixels written through the window, moving the window
// only when the bank changes, as the victory viewer does. The argument is the granularity in KiB.
void BM_Vesa101PictureThroughWindow(benchmark::State& state) {
  hosts::headless::HeadlessMachine pc;
  pc::Machine& machine = pc.machine();
  platform::CurrentRunScope scope(pc.run());
  machine.video_bios().SetWindowGranularityKib(static_cast<std::uint16_t>(state.range(0)));
  std::array<std::uint8_t, 256> info{};
  platform::Registers query;
  query.ax = 0x4F01;
  query.cx = 0x0101;
  query.es = info.data();
  platform::Intr(0x10, query);
  // The window function's far pointer is stored low byte first, offset before segment: bytes 0x34,
  // 0x12 give 0x1234.
  const auto window_offset = static_cast<std::uint16_t>(info[0x0C] | info[0x0D] << 8);
  const auto window_segment = static_cast<std::uint16_t>(info[0x0E] | info[0x0F] << 8);
  // Granules in one 64 KiB bank: 1 at 64 KiB, 16 at 4 KiB, where bank 2 is selected as 32. The
  // argument must divide 64 exactly.
  const auto bank_units = static_cast<std::uint32_t>(64 / state.range(0));
  platform::Registers set_mode;
  set_mode.ax = 0x4F02;
  set_mode.bx = 0x0101;
  platform::Intr(0x10, set_mode);

  for (auto _ : state) {
    // Matches no real bank (they run 0 to 4), so each picture's first pixel moves the window back
    // from where the last picture left it.
    std::uint32_t current_bank = 0xFFFFFFFF;
    for (std::uint32_t offset = 0; offset < kWidth * kHeight; ++offset) {
      const std::uint32_t bank = offset >> 16;
      if (bank != current_bank) {
        current_bank = bank;
        platform::Registers window;
        window.dx = static_cast<std::uint16_t>(bank * bank_units);
        platform::FarCall(window_segment, window_offset, window);
      }
      // The cast keeps the offset within the bank: pixel 65536 is bank 1, offset 0.
      platform::WriteMemory(0xA000, static_cast<std::uint16_t>(offset),
                            static_cast<std::uint8_t>(offset));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_Vesa101PictureThroughWindow)->Arg(64)->Arg(4)->Unit(benchmark::kMillisecond);

// One frame of the monitor readout, as a host presents it.
void BM_RenderFrame(benchmark::State& state) {
  GraphicsScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(screen.pc.machine().vga().Render());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
