// The victory screen's steps as the window shows them: only the adapter's colours change, the
// display is read out and drawn again only where they changed, and the window's picture is
// every time exactly the one drawn whole from the adapter afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>

#include "hosts/picture/area.h"
#include "hosts/picture/display_readout.h"
#include "hosts/picture/letterbox.h"
#include "hosts/picture/window_picture.h"
#include "pc/vga.h"
#include "tests/picture/pictures.h"

namespace hosts::picture {
namespace {

// Where the victory picture lies: 320x400 at (160, 40), its first column not drawn.
constexpr Area kPictureArea{{40, 440}, {161, 481}};
constexpr int kFirstCycling = 64;
// A panel of still colours inside the picture: its upper half in colour 3, the rest in 4 to 7.
constexpr Area kPanelArea{{100, 140}, {200, 300}};
constexpr std::uint8_t kPanelColour = 3;

bool Inside(const Area& area, int x, int y) {
  return y >= area.rows.first && y < area.rows.end && x >= area.columns.first &&
         x < area.columns.end;
}

// As the victory screen looks: bands of the cycling colours a few pixels wide, a patch of them
// at random (every neighbour differs), a panel of still colours; colour 0 around it all.
void PaintVictoryPicture(pc::Vga& vga) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> cycling(kFirstCycling, 255);
  std::uniform_int_distribution<int> still(kPanelColour + 1, 7);
  for (int y = 0; y < pc::Vga::kHeight; ++y) {
    for (int x = 0; x < pc::Vga::kWidth; ++x) {
      int value = 0;
      if (Inside(kPanelArea, x, y)) {
        value = y < 120 ? kPanelColour : still(random);
      } else if (Inside(kPictureArea, x, y)) {
        value = y > 400 ? cycling(random) : kFirstCycling + (x + 2 * y) / 3 % (256 - kFirstCycling);
      }
      vga.SetPixel(x, y, static_cast<std::uint8_t>(value));
    }
  }
}

// The colour table at random, 6 bits a component as the DAC holds them.
std::array<pc::DacColor, pc::Vga::kDacEntries> RandomTable() {
  std::mt19937 random(12);
  std::uniform_int_distribution<int> level(0, 63);
  std::array<pc::DacColor, pc::Vga::kDacEntries> table{};
  for (auto& colour : table) {
    colour = {static_cast<std::uint8_t>(level(random)), static_cast<std::uint8_t>(level(random)),
              static_cast<std::uint8_t>(level(random))};
  }
  return table;
}

void LoadTable(pc::Vga& vga, const std::array<pc::DacColor, pc::Vga::kDacEntries>& table) {
  for (std::size_t i = 0; i < table.size(); ++i) vga.SetDac(static_cast<std::uint8_t>(i), table[i]);
}

// The window's picture of what the adapter shows, drawn whole from a first readout.
Picture DrawnAfresh(const pc::Vga& vga, Size size) {
  DisplayReadout readout;
  readout.Update(vga);
  Picture picture(size.width, size.height);
  WindowPicture(size.width, size.height, LetterboxViewport(size.width, size.height, Scaling::kFill))
      .Draw(readout.image(), picture.rows());
  return picture;
}

struct Step {
  const char* what;
  std::function<void(pc::Vga&, std::array<pc::DacColor, pc::Vga::kDacEntries>&)> change;
  // The part of the display the readout says changed.
  Area changed;
};

class ColourCyclingTest : public testing::TestWithParam<Size> {};

TEST_P(ColourCyclingTest, EachStepShowsWhatAWholeRedrawShows) {
  const Size size = GetParam();
  pc::Vga vga;
  vga.SetMode(pc::VideoMode::kPacked640x480);
  PaintVictoryPicture(vga);
  auto table = RandomTable();
  LoadTable(vga, table);
  DisplayReadout readout;
  WindowPicture picture(size.width, size.height,
                        LetterboxViewport(size.width, size.height, Scaling::kFill));
  Picture shown(size.width, size.height);
  picture.Draw(readout.image(), shown.rows(), readout.Update(vga));

  const auto cycle = [](pc::Vga&, auto& colours) {
    std::rotate(colours.begin() + kFirstCycling, colours.begin() + kFirstCycling + 1,
                colours.end());
  };
  const Step steps[] = {
      {"the cycling colours moved on", cycle, kPictureArea},
      {"again", cycle, kPictureArea},
      {"the panel's colour",
       [](pc::Vga&, auto& colours) { colours[kPanelColour] = {63, 0, 0}; },
       {{100, 120}, {200, 300}}},
      {"the colour around the picture", [](pc::Vga&, auto& colours) { colours[0] = {0, 63, 0}; },
       kWholeDisplay},
      {"a pixel written as the colours moved on",
       [&cycle](pc::Vga& adapter, auto& colours) {
         adapter.SetPixel(600, 470, 200);
         cycle(adapter, colours);
       },
       {{40, 471}, kAllDisplayColumns}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(vga, table);
    LoadTable(vga, table);
    const Area changed = readout.Update(vga);
    EXPECT_EQ(changed, step.changed);
    picture.Draw(readout.image(), shown.rows(), changed);
    const Picture afresh = DrawnAfresh(vga, size);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        ASSERT_EQ(shown.at(x, y), afresh.at(x, y)) << "pixel (" << x << ", " << y << ")";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ColourCyclingTest,
                         testing::Values(Size{640, 480}, Size{1280, 960}, Size{1600, 1200},
                                         Size{1000, 700}, Size{1920, 1080}, Size{480, 360}));

}  // namespace
}  // namespace hosts::picture
