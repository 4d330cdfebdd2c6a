#include "tools/paint/victory_picture.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>

#include "tools/paint/lettering.h"

namespace paint {
namespace {

// Still entries.
enum StillColour : std::uint8_t {
  kNight = 0,  // the panels' ground, and the screen around the picture (cleared to 0)
  kInk = 1,    // shadows and outlines
  kGoldDark = 2,
  kGoldMid = 3,
  kGoldLight = 4,
  kFace = 5,  // tiles of the little board
  kFaceLight = 6,
  kFaceShadow = 7,
  kUnused = 8,        // the column the viewer never shows
  kWhiteRamp = 16,    // 8 steps from the ground up to white
  kGoldRamp = 24,     // 8 steps from the ground up to yellow
  kNumeralRamp = 32,  // 4 steps from the tile face to the numeral
};
constexpr int kRampSteps = 8;
constexpr int kNumeralSteps = 4;

// The rotating entries hold this many colours, repeated until entry 255.
constexpr int kBand = 48;
constexpr int kCycling = 256 - kVictoryStillColours;
static_assert(kCycling % kBand == 0, "the band must repeat seamlessly through entry 255");

constexpr Rgb kNightRgb = {0x10, 0x14, 0x40};
constexpr Rgb kWhiteRgb = {0xFC, 0xFC, 0xFC};
constexpr Rgb kYellowRgb = {0xFC, 0xE0, 0x40};
constexpr Rgb kFaceRgb = {0xE8, 0xD8, 0xB0};
constexpr Rgb kNumeralRgb = {0x00, 0x00, 0xA8};

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

Rgb Blend(Rgb a, Rgb b, double t) {
  return {Mix(a.red, b.red, t), Mix(a.green, b.green, t), Mix(a.blue, b.blue, t)};
}

// The colours the rotating band passes through, in order; the band closes the loop back to
// the first.
constexpr Rgb kBandKeys[] = {
    {0x14, 0x1C, 0x70},  // midnight
    {0x30, 0x68, 0xE0},  // royal blue
    {0x88, 0xC8, 0xF8},  // sky
    {0xF8, 0xE8, 0x98},  // pale gold
    {0xF0, 0x98, 0x30},  // orange
    {0xB0, 0x30, 0x70},  // crimson
};

// A point 0..1 along the band, eased between its key colours so the loop has no corners.
Rgb BandColour(double t) {
  constexpr int kKeys = static_cast<int>(std::size(kBandKeys));
  const double along = t * kKeys;
  const int key = static_cast<int>(std::floor(along)) % kKeys;
  const double ease = 0.5 - 0.5 * std::cos(std::numbers::pi * (along - std::floor(along)));
  return Blend(kBandKeys[key], kBandKeys[(key + 1) % kKeys], ease);
}

void FillRamp(Palette& palette, int first, int steps, Rgb from, Rgb to) {
  for (int i = 0; i < steps; ++i) {
    palette[static_cast<std::size_t>(first + i)] = Blend(from, to, (i + 1.0) / steps);
  }
}

std::uint8_t Index(int value) { return static_cast<std::uint8_t>(value); }

std::vector<std::uint8_t> Ramp(int first, int steps) {
  std::vector<std::uint8_t> ramp;
  for (int i = 0; i < steps; ++i) ramp.push_back(Index(first + i));
  return ramp;
}

void PaintSpiral(Canvas& canvas) {
  const double centre_x = canvas.width() / 2.0;
  const double centre_y = canvas.height() / 2.0;
  constexpr int kArms = 5;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const double dx = x - centre_x;
      const double dy = y - centre_y;
      const double turn = std::atan2(dy, dx) / (2.0 * std::numbers::pi);
      const double phase = kArms * turn * kBand + std::hypot(dx, dy) * 0.6;
      const int step = static_cast<int>(std::floor(phase));
      canvas.Set(x, y, Index(kVictoryStillColours + ((step % kCycling) + kCycling) % kCycling));
    }
  }
}

// A four-pointed twinkle: long arms across, short ones on the diagonals, a white heart.
void PaintStar(Canvas& canvas, Point centre, int arm) {
  const auto white = Index(kWhiteRamp + kRampSteps - 1);
  canvas.Line({centre.x - arm, centre.y}, {centre.x + arm, centre.y}, kGoldLight);
  canvas.Line({centre.x, centre.y - arm}, {centre.x, centre.y + arm}, kGoldLight);
  const int diagonal = arm / 3;
  canvas.Line({centre.x - diagonal, centre.y - diagonal},
              {centre.x + diagonal, centre.y + diagonal}, kGoldMid);
  canvas.Line({centre.x - diagonal, centre.y + diagonal},
              {centre.x + diagonal, centre.y - diagonal}, kGoldMid);
  canvas.Fill({centre.x - 1, centre.y - 1, 3, 3}, kGoldLight);
  canvas.Set(centre.x, centre.y, white);
}

void PaintPanel(Canvas& canvas, Rect panel) {
  canvas.Fill({panel.x + 3, panel.y + 3, panel.width, panel.height}, kInk);
  canvas.Fill(panel, kNight);
  canvas.Outline(panel, kInk);
  canvas.Bevel(panel.Inset(1), 2, kGoldLight, kGoldDark);
  canvas.Outline(panel.Inset(3), kGoldMid);
}

void PaintSolvedBoard(Canvas& canvas, const Fonts& fonts, Point corner) {
  constexpr int kTile = 40;
  constexpr int kGap = 4;
  const Rect tray = {corner.x, corner.y, 3 * kTile + 4 * kGap, 3 * kTile + 4 * kGap};
  PaintPanel(canvas, tray.Inset(-4));
  for (int cell = 0; cell < 8; ++cell) {
    const Rect tile = {tray.x + kGap + (cell % 3) * (kTile + kGap),
                       tray.y + kGap + (cell / 3) * (kTile + kGap), kTile, kTile};
    canvas.Fill(tile, kFace);
    canvas.Bevel(tile, 2, kFaceLight, kFaceShadow);
    WriteCentred(canvas, fonts,
                 {.face = Face::kSansBold, .size = 24, .ramp = Ramp(kNumeralRamp, kNumeralSteps)},
                 std::to_string(cell + 1), tile);
  }
}

}  // namespace

Palette VictoryPalette() {
  Palette palette(256);
  palette[kNight] = kNightRgb;
  palette[kInk] = {0x00, 0x00, 0x08};
  palette[kGoldDark] = {0x90, 0x60, 0x10};
  palette[kGoldMid] = {0xD0, 0x98, 0x28};
  palette[kGoldLight] = {0xFC, 0xE0, 0x80};
  palette[kFace] = kFaceRgb;
  palette[kFaceLight] = {0xFC, 0xF4, 0xDC};
  palette[kFaceShadow] = {0xA0, 0x78, 0x40};
  FillRamp(palette, kWhiteRamp, kRampSteps, kNightRgb, kWhiteRgb);
  FillRamp(palette, kGoldRamp, kRampSteps, kNightRgb, kYellowRgb);
  FillRamp(palette, kNumeralRamp, kNumeralSteps, kFaceRgb, kNumeralRgb);
  for (int i = 0; i < kCycling; ++i) {
    palette[static_cast<std::size_t>(kVictoryStillColours + i)] =
        BandColour(static_cast<double>(i % kBand) / kBand);
  }
  return palette;
}

void PaintVictory(Canvas& canvas, const Fonts& fonts) {
  PaintSpiral(canvas);
  // The viewer leaves the picture's last column out; the picture's frame ends before it.
  const int shown_width = canvas.width() - 1;
  canvas.Fill({shown_width, 0, 1, canvas.height()}, kUnused);
  canvas.Bevel({0, 0, shown_width, canvas.height()}, 3, kGoldLight, kGoldDark);

  const Rect title = {24, 28, shown_width - 48, 76};
  PaintPanel(canvas, title);
  WriteCentred(canvas, fonts,
               {.face = Face::kSansBold,
                .size = 30,
                .ramp = Ramp(kGoldRamp, kRampSteps),
                .shadow_ramp = {kInk},
                .shadow_offset = {2, 2}},
               "You solved it!", title);

  PaintSolvedBoard(canvas, fonts, {(shown_width - 136) / 2, 146});
  for (const auto& [centre, arm] : {std::pair{Point{42, 140}, 9}, std::pair{Point{274, 128}, 7},
                                    std::pair{Point{58, 290}, 6}, std::pair{Point{262, 306}, 10},
                                    std::pair{Point{30, 384}, 5}, std::pair{Point{290, 388}, 6}}) {
    PaintStar(canvas, centre, arm);
  }

  const Rect prompt = {64, 332, shown_width - 128, 36};
  PaintPanel(canvas, prompt);
  WriteCentred(canvas, fonts,
               {.face = Face::kSansBold, .size = 15, .ramp = Ramp(kWhiteRamp, kRampSteps)},
               "Press any key", prompt);
}

}  // namespace paint
