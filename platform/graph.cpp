#include "platform/graph.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "pc/font8x8.h"
#include "platform/console.h"
#include "platform/halt.h"
#include "platform/run.h"

namespace platform {
namespace {

constexpr int kWidth = pc::Vga::kWidth;
constexpr int kHeight = pc::Vga::kHeight;
constexpr std::uint8_t kColorMask = 0x0F;
// What InitGraph reports when there is no display to drive.
constexpr std::int16_t kGraphicsNotDetected = -2;
constexpr std::string_view kNotInitialized = "BGI Error: Graphics not initialized (use InitGraph)";

std::uint8_t FourBits(std::uint16_t color) { return static_cast<std::uint8_t>(color & kColorMask); }

bool OnScreen(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

// The run, once the driver is known to be running; otherwise the program ends as the kernel
// ends it.
Run& Driver() {
  Run& run = CurrentRun();
  if (!run.graph().active) {
    WriteErrorLine(kNotInitialized);
    Halt(1);
  }
  return run;
}

void Plot(pc::Vga& vga, int x, int y, std::uint8_t color) {
  if (OnScreen(x, y)) vga.SetPixel(x, y, color);
}

// Bresenham's line, both end points included; the parts off the screen are clipped.
void DrawLine(pc::Vga& vga, int x1, int y1, int x2, int y2, std::uint8_t color) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    Plot(vga, x, y, color);
    if (x == x2 && y == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y += step_y;
    }
  }
}

// Fills the 4-connected region around the seed whose pixels are not of the border colour. A
// pixel counts once: the fill colour may equal any colour inside, or the border colour itself.
// Runs along rows with an explicit stack of seeds, so no region is too large for it.
void FillRegion(pc::Vga& vga, int seed_x, int seed_y, std::uint8_t border, std::uint8_t fill) {
  std::vector<bool> filled(static_cast<std::size_t>(kWidth * kHeight));
  const auto fillable = [&](int x, int y) {
    return !filled[static_cast<std::size_t>(y * kWidth + x)] &&
           (vga.Pixel(x, y) & kColorMask) != border;
  };
  std::vector<std::pair<int, int>> seeds = {{seed_x, seed_y}};
  while (!seeds.empty()) {
    const auto [x, y] = seeds.back();
    seeds.pop_back();
    if (!fillable(x, y)) continue;
    int left = x;
    while (left > 0 && fillable(left - 1, y)) --left;
    int right = x;
    while (right < kWidth - 1 && fillable(right + 1, y)) ++right;
    for (int run_x = left; run_x <= right; ++run_x) {
      filled[static_cast<std::size_t>(y * kWidth + run_x)] = true;
      vga.SetPixel(run_x, y, fill);
    }
    // One seed for each run of fillable pixels in the rows above and below.
    for (const int next_y : {y - 1, y + 1}) {
      if (next_y < 0 || next_y >= kHeight) continue;
      bool in_run = false;
      for (int run_x = left; run_x <= right; ++run_x) {
        const bool open = fillable(run_x, next_y);
        if (open && !in_run) seeds.emplace_back(run_x, next_y);
        in_run = open;
      }
    }
  }
}

}  // namespace

void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view /*driver_path*/) {
  // The VGA driver is built into the kernel, so no path is searched.
  Run& run = CurrentRun();
  pc::Machine& machine = run.machine();
  pc::GraphState& state = run.graph();
  state = pc::GraphState{};
  if (!machine.host().HasDisplay()) {
    driver = kGraphicsNotDetected;
    return;
  }
  state.mode_to_restore = machine.vga().mode();
  machine.video_bios().SetMode(pc::VideoMode::kPlanar640x480);
  state.active = true;
  driver = kVgaDriver;
  mode = kVgaHiMode;
}

void CloseGraph() {
  Run& run = CurrentRun();
  pc::Machine& machine = run.machine();
  pc::GraphState& state = run.graph();
  if (!state.active) return;
  machine.video_bios().SetMode(state.mode_to_restore);
  state.active = false;
}

std::int16_t GetMaxX() { return kWidth - 1; }
std::int16_t GetMaxY() { return kHeight - 1; }

void SetColor(std::uint16_t color) { Driver().graph().color = FourBits(color); }

void SetFillStyle(std::uint16_t /*pattern*/, std::uint16_t color) {
  // Every pattern fills solid: the program asks for no other.
  Driver().graph().fill_color = FourBits(color);
}

void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Run& run = Driver();
  DrawLine(run.machine().vga(), x1, y1, x2, y2, run.graph().color);
}

void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Run& run = Driver();
  pc::Vga& vga = run.machine().vga();
  const std::uint8_t color = run.graph().color;
  DrawLine(vga, x1, y1, x2, y1, color);
  DrawLine(vga, x2, y1, x2, y2, color);
  DrawLine(vga, x2, y2, x1, y2, color);
  DrawLine(vga, x1, y2, x1, y1, color);
}

void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Run& run = Driver();
  // Either corner may come first; the part off the screen is clipped.
  const int left = std::max<int>(std::min(x1, x2), 0);
  const int right = std::min<int>(std::max(x1, x2), kWidth - 1);
  const int top = std::max<int>(std::min(y1, y2), 0);
  const int bottom = std::min<int>(std::max(y1, y2), kHeight - 1);
  pc::Vga& vga = run.machine().vga();
  const std::uint8_t fill = run.graph().fill_color;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) vga.SetPixel(x, y, fill);
  }
}

void FloodFill(std::int16_t x, std::int16_t y, std::uint16_t border) {
  Run& run = Driver();
  if (!OnScreen(x, y)) return;
  FillRegion(run.machine().vga(), x, y, FourBits(border), run.graph().fill_color);
}

void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) {
  Run& run = Driver();
  pc::Vga& vga = run.machine().vga();
  const std::uint8_t color = run.graph().color;
  int cell_x = x;
  for (const char c : text) {
    const pc::Glyph& glyph = pc::GlyphOf(c);
    for (int row = 0; row < pc::kGlyphSize; ++row) {
      const unsigned bits = glyph[static_cast<std::size_t>(row)];
      for (int column = 0; column < pc::kGlyphSize; ++column) {
        if (bits & (0x80u >> column)) Plot(vga, cell_x + column, y + row, color);
      }
    }
    cell_x += pc::kGlyphSize;
  }
}

void PutPixel(std::int16_t x, std::int16_t y, std::uint16_t color) {
  Run& run = Driver();
  Plot(run.machine().vga(), x, y, FourBits(color));
}

}  // namespace platform
