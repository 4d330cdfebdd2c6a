#include "image/palette.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/graph.h"
#include "tests/image/image_machine.h"

namespace image_test {
namespace {

using image::DacTable;
using pc::DacColor;

using PaletteTest = ImageMachine;

TEST_F(PaletteTest, PaletteRegisterWrittenIsReadBack) {
  std::uint8_t read_back = 0;
  Run([&] {
    EnterGraphicsMode();
    image::SetPaletteRegister(5, 42);
    read_back = image::GetPaletteRegister(5);
  });
  EXPECT_EQ(read_back, 42);
  EXPECT_EQ(vga().PaletteRegister(5), 42);
}

TEST_F(PaletteTest, DacRegisterWrittenIsReadBack) {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  Run([&] {
    EnterGraphicsMode();
    image::SetDacRegister(200, 10, 20, 30);
    image::GetDacRegister(200, red, green, blue);
  });
  EXPECT_EQ((DacColor{red, green, blue}), (DacColor{10, 20, 30}));
  EXPECT_EQ(vga().Dac(200), (DacColor{10, 20, 30}));
}

TEST_F(PaletteTest, DacBlockLoadsCountEntriesFromFirst) {
  Run([&] {
    EnterGraphicsMode();
    for (int entry = 0; entry < 256; ++entry)
      image::SetDacRegister(static_cast<std::uint8_t>(entry), 1, 1, 1);
    DacTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i % 64);
    image::SetDacBlock(table, 10, 3);
  });
  // Entries 10..12 take the table's first three triples; their neighbours keep theirs.
  EXPECT_EQ(vga().Dac(9), (DacColor{1, 1, 1}));
  EXPECT_EQ(vga().Dac(10), (DacColor{0, 1, 2}));
  EXPECT_EQ(vga().Dac(11), (DacColor{3, 4, 5}));
  EXPECT_EQ(vga().Dac(12), (DacColor{6, 7, 8}));
  EXPECT_EQ(vga().Dac(13), (DacColor{1, 1, 1}));
}

// Which DAC entry palette register i selects before the mapping.
struct RegisterLayout {
  const char* name;
  std::uint8_t (*entry)(std::uint8_t i);
};

class MapPaletteToDacTest : public PaletteTest,
                            public ::testing::WithParamInterface<RegisterLayout> {};

// Each index drawn on screen with a colour of its own: after the mapping every index shows the
// same colour as before, now from its own DAC entry, and a second mapping changes nothing.
TEST_P(MapPaletteToDacTest, KeepsEveryColourAndSelectsOwnEntries) {
  const RegisterLayout layout = GetParam();
  const auto colour_of = [](std::uint8_t i) {
    return DacColor{static_cast<std::uint8_t>(4 * i), static_cast<std::uint8_t>(63 - i), 7};
  };
  Run([&] {
    EnterGraphicsMode();
    for (std::uint8_t i = 0; i < 16; ++i) {
      image::SetPaletteRegister(i, layout.entry(i));
      const DacColor colour = colour_of(i);
      image::SetDacRegister(layout.entry(i), colour.red, colour.green, colour.blue);
      platform::PutPixel(static_cast<std::int16_t>(i), 0, i);
    }
  });
  const pc::RgbImage before = vga().Render();
  Run([] { image::MapPaletteToDac(); });
  const pc::RgbImage after_first = vga().Render();
  Run([] { image::MapPaletteToDac(); });

  for (std::uint8_t i = 0; i < 16; ++i) {
    EXPECT_EQ(vga().PaletteRegister(i), i);
    EXPECT_EQ(vga().Dac(i), colour_of(i)) << "index " << int{i};
    EXPECT_EQ(At(after_first, i, 0), At(before, i, 0)) << "index " << int{i};
  }
  EXPECT_EQ(vga().Render().rgb, after_first.rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MapPaletteToDacTest,
    ::testing::Values(
        RegisterLayout{"Identity", [](std::uint8_t i) { return i; }},
        RegisterLayout{"HighEntries",
                       [](std::uint8_t i) { return static_cast<std::uint8_t>(63 - 3 * i); }},
        // Each register selects its neighbour's entry: 0 and 1, 2 and 3 ... swapped.
        RegisterLayout{"PairsSwapped",
                       [](std::uint8_t i) { return static_cast<std::uint8_t>(i ^ 1); }}),
    CaseName());

}  // namespace
}  // namespace image_test
