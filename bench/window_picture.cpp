// Making the desktop window's picture from the display: whole (of noise, and of a picture like
// the victory screen's; shrunk below 1x, in whole blocks at whole multiples, sharply scaled in
// between, at window sizes from small to a 4K screen), and only the part a moving pointer
// covers; reading the display out of the adapter when only its colours moved; and the victory
// screen's step, its colours moved, read out and drawn again where they changed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "hosts/picture/display_readout.h"
#include "hosts/picture/letterbox.h"
#include "hosts/picture/window_picture.h"
#include "pc/rgb_image.h"
#include "pc/vga.h"

namespace {

// No two neighbours alike: every blend across a block edge is worked out.
pc::RgbImage Noise() {
  pc::RgbImage display;
  std::mt19937 random(3);
  for (auto& byte : display.rgb) byte = static_cast<std::uint8_t>(random());
  return display;
}

// As the victory screen looks: a 320x400 spiral of colour bands a few pixels wide, on black,
// in colour values 64 to 255 (those the victory screen cycles); 0 around it.
constexpr int kSpiralTop = 40;
constexpr int kSpiralBottom = 440;
constexpr int kSpiralLeft = 161;
constexpr int kSpiralRight = 481;
std::uint8_t SpiralValue(int x, int y) {
  if (y < kSpiralTop || y >= kSpiralBottom || x < kSpiralLeft || x >= kSpiralRight) return 0;
  const double angle = std::atan2(y - 240.0, x - 321.0);
  const double band = std::hypot(y - 240.0, x - 321.0) / 4 + angle * 8 / std::numbers::pi;
  return static_cast<std::uint8_t>(static_cast<unsigned>(std::floor(band)) % 192 + 64);
}

pc::RgbImage Spiral() {
  pc::RgbImage display;
  for (int y = 0; y < pc::RgbImage::kHeight; ++y) {
    for (int x = 0; x < pc::RgbImage::kWidth; ++x) {
      const unsigned colour = SpiralValue(x, y);
      if (colour == 0) continue;
      std::uint8_t* pixel =
          display.rgb.data() + static_cast<std::size_t>(y * pc::RgbImage::kWidth + x) * 3;
      pixel[0] = static_cast<std::uint8_t>(colour * 3);
      pixel[1] = static_cast<std::uint8_t>(colour * 7);
      pixel[2] = static_cast<std::uint8_t>(colour * 11);
    }
  }
  return display;
}

// Draws the pixels that show display pixels of `area` (all of them: the whole window) of
// `display` each iteration.
void Draw(benchmark::State& state, pc::RgbImage (*make_display)(), hosts::picture::Area area) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const pc::RgbImage display = make_display();
  hosts::picture::WindowPicture picture(
      width, height,
      hosts::picture::LetterboxViewport(width, height, hosts::picture::Scaling::kFill));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  for (auto _ : state) {
    picture.Draw(display, {pixels.data(), width, height, width}, area);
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

// The victory screen's step at window size `width` x `height`: the spiral in the 256-colour
// mode, its colour values 64 to 255 moved down by one place each iteration as the viewer does,
// the display read out and the window's picture drawn where the colours changed.
void CycleColours(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  pc::Vga vga;
  vga.SetMode(pc::VideoMode::kPacked640x480);
  std::array<pc::DacColor, pc::Vga::kDacEntries> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto level = [i](unsigned times) { return static_cast<std::uint8_t>(i * times % 64); };
    table[i] = {level(3), level(7), level(11)};
  }
  for (int y = 0; y < pc::Vga::kHeight; ++y) {
    for (int x = 0; x < pc::Vga::kWidth; ++x) vga.SetPixel(x, y, SpiralValue(x, y));
  }
  hosts::picture::DisplayReadout readout;
  hosts::picture::WindowPicture picture(
      width, height,
      hosts::picture::LetterboxViewport(width, height, hosts::picture::Scaling::kFill));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  const hosts::picture::PixelRows out{pixels.data(), width, height, width};
  picture.Draw(readout.image(), out, readout.Update(vga));
  for (auto _ : state) {
    std::rotate(table.begin() + 64, table.begin() + 65, table.end());
    for (std::size_t i = 0; i < table.size(); ++i) {
      vga.SetDac(static_cast<std::uint8_t>(i), table[i]);
    }
    benchmark::DoNotOptimize(picture.Draw(readout.image(), out, readout.Update(vga)));
    benchmark::ClobberMemory();
  }
}

// The part a pointer covers when it moves a little: its 17 rows and 11 columns, and one more
// of each.
constexpr hosts::picture::Area kPointerArea{{200, 218}, {300, 312}};

}  // namespace

BENCHMARK_CAPTURE(Draw, whole, Noise, hosts::picture::kWholeDisplay)
    ->ArgNames({"width", "height"})
    ->Args({480, 360})
    ->Args({640, 480})
    ->Args({1000, 700})
    ->Args({1280, 960})
    ->Args({1600, 1200})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Draw, whole_spiral, Spiral, hosts::picture::kWholeDisplay)
    ->ArgNames({"width", "height"})
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Args({1600, 1200})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Draw, pointer_area, Noise, kPointerArea)
    ->ArgNames({"width", "height"})
    ->Args({1280, 960})
    ->Args({1600, 1200})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadRecolouredDisplay)->Unit(benchmark::kMicrosecond);
BENCHMARK(CycleColours)
    ->ArgNames({"width", "height"})
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Args({1600, 1200})
    ->Unit(benchmark::kMicrosecond);
