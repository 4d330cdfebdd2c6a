// The picture set as the build painted it into the game's directory, read with the tests' own
// reader and held against the places the game draws each picture at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/paint/bmp_reader.h"
#include "tests/paint/screen_places.h"

namespace paint {
namespace {

using paint_test::BmpColour;
using paint_test::MainScreenPlaces;
using paint_test::ParsedBmp;
using paint_test::Place;
using paint_test::ReadBmp;

const std::filesystem::path kPictureDir = PICTURE_DIR;

ParsedBmp Read(const std::string& name) { return ReadBmp(kPictureDir / name); }

class MainScreenPicture : public ::testing::TestWithParam<Place> {};

TEST_P(MainScreenPicture, IsASixteenColourPictureThatFitsItsPlace) {
  const Place& place = GetParam();
  const ParsedBmp file = Read(place.name);
  EXPECT_EQ(file.signature, "BM");
  EXPECT_EQ(file.bits_per_pixel, 4);
  EXPECT_EQ(file.compression, 0u);
  EXPECT_EQ(file.palette.size(), 16u);
  EXPECT_GT(file.width, 0);
  EXPECT_GT(file.height, 0);
  EXPECT_LE(place.x + file.width - 1, place.last_x);
  EXPECT_LE(place.y + file.height - 1, place.last_y);
  // The game refuses pictures as wide or as high as the screen.
  EXPECT_LE(file.width, 639);
  EXPECT_LE(file.height, 479);
}

INSTANTIATE_TEST_SUITE_P(Places, MainScreenPicture, ::testing::ValuesIn(MainScreenPlaces()),
                         paint_test::TestName);

TEST(PictureSet, TilesAndButtonsFillTheirPlacesExactly) {
  for (int value = 0; value <= 8; ++value) {
    const ParsedBmp tile = Read(std::to_string(value) + ".bmp");
    EXPECT_EQ(tile.width, 59);
    EXPECT_EQ(tile.height, 59);
  }
  for (const char* name : {"input.bmp", "solusi.bmp", "simulasi.bmp", "next.bmp"}) {
    const ParsedBmp button = Read(name);
    EXPECT_EQ(button.width, 90) << name;
    EXPECT_EQ(button.height, 30) << name;
  }
}

TEST(PictureSet, AllSixteenColourPicturesCarryTheSamePalette) {
  const std::vector<BmpColour> first = Read("warna").palette;
  for (const Place& place : MainScreenPlaces()) {
    EXPECT_EQ(Read(place.name).palette, first) << place.name;
  }
}

TEST(PictureSet, PaletteKeepsTheFrameColoursInTheirUsualPlaces) {
  const std::vector<BmpColour> palette = Read("1.bmp").palette;
  ASSERT_EQ(palette.size(), 16u);
  auto grey = [](const BmpColour& c) { return c.red == c.green && c.green == c.blue; };
  EXPECT_EQ(palette[0], (BmpColour{0, 0, 0}));
  const BmpColour blue = palette[1];
  EXPECT_GT(blue.blue, blue.red + 100);
  EXPECT_GT(blue.blue, blue.green + 100);
  EXPECT_TRUE(grey(palette[7]));
  EXPECT_TRUE(grey(palette[8]));
  EXPECT_GT(palette[7].red, palette[8].red + 40);
  EXPECT_GT(palette[8].red, 60);
  EXPECT_GE(std::min({palette[15].red, palette[15].green, palette[15].blue}), 240);
}

int CountOf(const ParsedBmp& file, int colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) n += file.At(x, y) == colour ? 1 : 0;
  }
  return n;
}

TEST(PictureSet, ButtonsBlendTheirHighlightLeftoversIntoTheWindowGrey) {
  // A highlight draws the button one pixel right of and below its place; drawing it back at its
  // place leaves the highlight's last column and row showing.
  for (const char* name : {"input.bmp", "solusi.bmp", "simulasi.bmp", "next.bmp"}) {
    const ParsedBmp button = Read(name);
    const int w = button.width;
    const int h = button.height;
    EXPECT_EQ(CountOf(button, 7, w - 1, 0, w - 1, h - 1), h) << name;
    EXPECT_EQ(CountOf(button, 7, 0, h - 1, w - 1, h - 1), w) << name;
  }
}

TEST(PictureSet, LabelsCarryLegibleText) {
  struct Labelled {
    const char* name;
    int background;
    int ink;
  };
  // Dark lettering on the grey buttons, the yellow badge and the ivory tiles, light lettering
  // on black and on blue.
  for (const Labelled l : {Labelled{"input.bmp", 7, 0},    Labelled{"solusi.bmp", 7, 0},
                           Labelled{"simulasi.bmp", 7, 0}, Labelled{"next.bmp", 7, 0},
                           Labelled{"cari.bmp", 14, 0},    Labelled{"langkah.bmp", 0, 14},
                           Labelled{"mulai.bmp", 0, 14},   Labelled{"selesai.bmp", 0, 14},
                           Labelled{"final .bmp", 10, 15}, Labelled{"judul.bmp", 1, 15},
                           Labelled{"n1.bmp", 1, 15},      Labelled{"nama.bmp", 0, 15},
                           Labelled{"copy.bmp", 0, 7},     Labelled{"1.bmp", 5, 1},
                           Labelled{"2.bmp", 5, 1},        Labelled{"3.bmp", 5, 1},
                           Labelled{"4.bmp", 5, 1},        Labelled{"5.bmp", 5, 1},
                           Labelled{"6.bmp", 5, 1},        Labelled{"7.bmp", 5, 1},
                           Labelled{"8.bmp", 5, 1}}) {
    const ParsedBmp file = Read(l.name);
    const int inked = CountOf(file, l.ink, 0, 0, file.width - 1, file.height - 1);
    EXPECT_GE(inked, 25) << l.name;
    EXPECT_LT(inked, file.width * file.height / 2) << l.name;
    EXPECT_GE(CountOf(file, l.background, 0, 0, file.width - 1, file.height - 1), inked) << l.name;
  }
}

TEST(PictureSet, BlankPatchCoversTheSearchingBadgeExactlyInWindowGrey) {
  const ParsedBmp badge = Read("cari.bmp");
  const ParsedBmp patch = Read("blank .bmp");
  EXPECT_EQ(patch.width, badge.width);
  EXPECT_EQ(patch.height, badge.height);
  EXPECT_EQ(CountOf(patch, 7, 0, 0, patch.width - 1, patch.height - 1), patch.width * patch.height);
}

TEST(PictureSet, TileNumeralsDifferFromOneAnother) {
  std::vector<std::vector<std::vector<int>>> seen;
  for (int value = 0; value <= 8; ++value) {
    const ParsedBmp tile = Read(std::to_string(value) + ".bmp");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), tile.rows), 0) << value;
    seen.push_back(tile.rows);
  }
}

// The game fills from (100, 100) up to pixels of colour 1. Everything that area reaches,
// filled as generously as possible (diagonal steps included), in screen coordinates.
std::vector<std::vector<bool>> FilledByTheGame(const ParsedBmp& backdrop) {
  std::vector<std::vector<bool>> filled(480, std::vector<bool>(640, false));
  std::vector<std::pair<int, int>> todo = {{100, 100}};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= 640 || y >= 480 ||
        filled[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
      continue;
    const int px = x - 1;  // the backdrop is drawn at (1, 1)
    const int py = y - 1;
    const bool on_picture = px >= 0 && py >= 0 && px < backdrop.width && py < backdrop.height;
    if (on_picture && backdrop.At(px, py) == 1) continue;
    filled[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) todo.push_back({x + dx, y + dy});
    }
  }
  return filled;
}

TEST(PictureSet, BackdropOutlineHoldsTheBlackAreaOfTheWindow) {
  const ParsedBmp backdrop = Read("warna");
  const auto filled = FilledByTheGame(backdrop);
  // The outline is closed: the fill stays off the screen's edges.
  for (int x = 0; x < 640; ++x) {
    EXPECT_FALSE(filled[0][static_cast<std::size_t>(x)]);
    EXPECT_FALSE(filled[479][static_cast<std::size_t>(x)]);
  }
  for (int y = 0; y < 480; ++y) {
    EXPECT_FALSE(filled[static_cast<std::size_t>(y)][0]);
    EXPECT_FALSE(filled[static_cast<std::size_t>(y)][639]);
  }
  auto all_filled = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (!filled[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(all_filled(9, 38, 551, 281)) << "window frame";
  EXPECT_TRUE(all_filled(20, 300, 280, 375)) << "status rows";
  EXPECT_TRUE(all_filled(250, 400, 350, 440)) << "solved badge";
  const ParsedBmp name = Read("nama.bmp");
  EXPECT_TRUE(all_filled(20, 450, 20 + name.width - 1, 450 + name.height - 1)) << "program name";
  const ParsedBmp copyright = Read("copy.bmp");
  EXPECT_TRUE(all_filled(520, 450, 520 + copyright.width - 1, 450 + copyright.height - 1))
      << "copyright";
}

TEST(PictureSet, VictoryPictureIsEightBitWithAFullPaletteAndFitsWhereItIsShown) {
  const ParsedBmp victory = Read("menang.bmp");
  EXPECT_EQ(victory.header_size, 40u);
  EXPECT_EQ(victory.pixel_offset, 54u + 1024u);
  EXPECT_EQ(victory.bits_per_pixel, 8);
  EXPECT_EQ(victory.compression, 0u);
  EXPECT_EQ(victory.palette.size(), 256u);
  // Shown from (160, 40), its first column left out: columns 161 .. 160 + width - 1 and rows
  // 40 .. 40 + height - 1 must stay on the 640x480 screen.
  EXPECT_GT(victory.width, 1);
  EXPECT_GT(victory.height, 0);
  EXPECT_LE(160 + victory.width - 1, 639);
  EXPECT_LE(40 + victory.height - 1, 479);
  EXPECT_EQ(victory.bytes.size(),
            1078u + static_cast<std::size_t>((victory.width + 3) / 4 * 4 * victory.height));
}

TEST(PictureSet, VictoryColoursRotateSmoothlyBehindStillLettering) {
  const ParsedBmp victory = Read("menang.bmp");
  const int first_rotating = victory.bytes[50];
  ASSERT_GT(first_rotating, 0) << "no still colours left for the lettering";
  ASSERT_LT(first_rotating, 255) << "nothing would move";
  // Each rotation step hands every rotating entry the colour of the next one, entry 255 that
  // of the first: neighbours around that ring must be close, or the picture flickers.
  const auto& palette = victory.palette;
  for (int i = first_rotating; i <= 255; ++i) {
    const BmpColour a = palette[static_cast<std::size_t>(i)];
    const BmpColour b = palette[static_cast<std::size_t>(i == 255 ? first_rotating : i + 1)];
    EXPECT_LE(std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue), 60)
        << i;
  }
  // The ring is not one flat colour.
  const BmpColour lowest = palette[static_cast<std::size_t>(first_rotating)];
  EXPECT_TRUE(std::any_of(palette.begin() + first_rotating, palette.end(),
                          [&](const BmpColour& c) { return !(c == lowest); }));
  int rotating = 0;
  int still = 0;
  for (const auto& row : victory.rows) {
    for (int index : row) (index >= first_rotating ? rotating : still)++;
  }
  const int total = rotating + still;
  EXPECT_GE(rotating, total / 3) << "too little of the picture moves";
  EXPECT_GE(still, total / 10) << "too little stands still";
}

}  // namespace
}  // namespace paint
