// What one look at the display costs the browser host: the adapter's readout and the canvas
// frame made from it (the page draws the pointer over it). The host does this at most once a frame
// while the program works and about once a second while it waits for input.
#include <benchmark/benchmark.h>

#include "hosts/web/frame.h"
#include "pc/vga.h"

namespace {

struct PaintedScreen {
  PaintedScreen() {
    vga.SetMode(pc::VideoMode::kPlanar640x480);
    for (int y = 0; y < pc::Vga::kHeight; ++y) {
      for (int x = 0; x < pc::Vga::kWidth; ++x) {
        vga.SetPixel(x, y, static_cast<std::uint8_t>(x ^ y));
      }
    }
  }
  pc::Vga vga;
};

void BM_ReadoutAndFrame(benchmark::State& state) {
  PaintedScreen screen;
  hosts::web::CanvasFrame frame;
  int x = 0;
  for (auto _ : state) {
    // One pixel changes each time, so every frame differs from the one before.
    x = (x + 1) % pc::Vga::kWidth;
    screen.vga.SetPixel(x, 200, static_cast<std::uint8_t>(screen.vga.Pixel(x, 200) + 1));
    benchmark::DoNotOptimize(frame.Compose(screen.vga.Render()));
  }
}
BENCHMARK(BM_ReadoutAndFrame)->Unit(benchmark::kMillisecond);

void BM_FrameOnly(benchmark::State& state) {
  PaintedScreen screen;
  const pc::RgbImage display = screen.vga.Render();
  hosts::web::CanvasFrame frame;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.Compose(display));
  }
}
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMillisecond);

}  // namespace
