// Making the desktop window's picture from the display: whole, as the victory screen makes one
// each time its colours move (shrunk below 1x, in whole blocks at whole multiples, sharply
// scaled in between, at window sizes from small to a 4K screen), and only the rows a moving
// pointer covers; and reading the display out of the adapter when only its colours moved.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "hosts/picture/display_readout.h"
#include "hosts/picture/letterbox.h"
#include "hosts/picture/window_picture.h"
#include "pc/rgb_image.h"
#include "pc/vga.h"

namespace {

// Draws the rows that show display rows `rows` (all of them: the whole window) each iteration.
void Draw(benchmark::State& state, hosts::picture::RowSpan rows) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  pc::RgbImage display;
  std::mt19937 random(3);
  for (auto& byte : display.rgb) byte = static_cast<std::uint8_t>(random());
  hosts::picture::WindowPicture picture(
      width, height, hosts::picture::LetterboxViewport(width, height, hosts::picture::Scaling::kFill));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  for (auto _ : state) {
    picture.Draw(display, {pixels.data(), width, height, width}, rows);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}

// The victory screen's step: a 256-colour picture whose DAC entry 64 changes each iteration,
// so that every pixel is looked up again.
void ReadRecolouredDisplay(benchmark::State& state) {
  pc::Vga vga;
  vga.SetMode(pc::VideoMode::kPacked640x480);
  for (int y = 0; y < pc::Vga::kHeight; ++y) {
    for (int x = 0; x < pc::Vga::kWidth; ++x) vga.SetPixel(x, y, static_cast<std::uint8_t>(x ^ y));
  }
  hosts::picture::DisplayReadout readout;
  std::uint8_t level = 0;
  for (auto _ : state) {
    level = static_cast<std::uint8_t>((level + 1) % 64);
    vga.SetDac(64, {level, level, level});
    benchmark::DoNotOptimize(readout.Update(vga));
  }
}

// The rows a pointer covers when it moves a little: its 17 rows and one more.
constexpr hosts::picture::RowSpan kPointerRows{200, 218};

}  // namespace

BENCHMARK_CAPTURE(Draw, whole, hosts::picture::kAllDisplayRows)
    ->ArgNames({"width", "height"})
    ->Args({480, 360})
    ->Args({640, 480})
    ->Args({1000, 700})
    ->Args({1280, 960})
    ->Args({1600, 1200})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Draw, pointer_rows, kPointerRows)
    ->ArgNames({"width", "height"})
    ->Args({1280, 960})
    ->Args({1600, 1200})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadRecolouredDisplay)->Unit(benchmark::kMicrosecond);
