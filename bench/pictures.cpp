// The picture readers on the headless machine: a tile and a full-screen picture through
// DrawBitmap, the victory picture into mode 101h, and one step of the colour cycling's DAC load.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "image/bitmap.h"
#include "image/image_state.h"
#include "image/palette.h"
#include "image/vesa.h"
#include "image/victory.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "platform/run.h"
#include "tools/paint/bmp_writer.h"
#include "tools/paint/canvas.h"
#include "tools/paint/palette.h"

namespace {

// A picture of `bits` (4 or 8) a pixel in stripes of every colour, encoded by the game's own
// painter.
std::vector<std::uint8_t> Picture(int bits, int width, int height) {
  const int colours = bits == 8 ? 256 : 16;
  paint::Palette palette;
  for (int i = 0; i < colours; ++i) {
    palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 128});
  }
  paint::Canvas picture(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.Set(x, y, static_cast<std::uint8_t>((x + y) % colours));
  }
  return bits == 8 ? paint::EncodeBmp8(picture, palette, 0) : paint::EncodeBmp4(picture, palette);
}

// A headless machine reading its pictures from a scratch directory, current for the benchmark.
class PictureMachine {
 public:
  PictureMachine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "image_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) directory_ = pattern;
    pc_.machine().files().set_directory(directory_);
  }
  PictureMachine(const PictureMachine&) = delete;
  PictureMachine& operator=(const PictureMachine&) = delete;
  ~PictureMachine() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    paint::WriteFile(directory_ / name, bytes);
  }

  void EnterGraphicsMode() {
    std::int16_t driver = platform::kVgaDriver;
    std::int16_t mode = platform::kVgaHiMode;
    platform::InitGraph(driver, mode, "");
  }

 private:
  std::filesystem::path directory_;
  hosts::headless::HeadlessMachine pc_;
  platform::CurrentRunScope scope_{pc_.run()};
};

// The argument is the bit count; the others are the picture's size.
void DrawBitmapBench(benchmark::State& state, std::int32_t width, std::int32_t height) {
  PictureMachine machine;
  machine.Write("picture.bmp", Picture(static_cast<int>(state.range(0)), width, height));
  machine.EnterGraphicsMode();
  for (auto _ : state) {
    image::DrawBitmap(0, 0, "picture.bmp");
    if (image::State().ImageStatus != 0) state.SkipWithError("picture not drawn");
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_DrawBitmapTile(benchmark::State& state) { DrawBitmapBench(state, 59, 59); }
BENCHMARK(BM_DrawBitmapTile)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_DrawBitmapFullScreen(benchmark::State& state) { DrawBitmapBench(state, 639, 479); }
BENCHMARK(BM_DrawBitmapFullScreen)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The victory picture of the game's size, read and drawn pixel by pixel through the window.
void BM_DrawVesaBitmap(benchmark::State& state) {
  PictureMachine machine;
  machine.Write("menang.bmp", Picture(8, 320, 400));
  if (!image::DetectVesa101()) state.SkipWithError("no mode 101h");
  image::SetVesaMode101();
  for (auto _ : state) {
    image::DrawVesaBitmap("menang.bmp", 160, 40, image::State().VictoryPalette,
                          image::State().VictoryHeader);
  }
  state.SetItemsProcessed(state.iterations() * 319 * 400);
}
BENCHMARK(BM_DrawVesaBitmap)->Unit(benchmark::kMillisecond);

// The 769 port writes of one colour cycling step.
void BM_LoadDacPalette(benchmark::State& state) {
  PictureMachine machine;
  image::DacTable table{};
  for (auto _ : state) image::LoadDacPalette(table);
}
BENCHMARK(BM_LoadDacPalette)->Unit(benchmark::kMicrosecond);

}  // namespace
