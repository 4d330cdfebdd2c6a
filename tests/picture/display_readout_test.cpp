#include "hosts/picture/display_readout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "pc/vga.h"
#include "tests/picture/pictures.h"

namespace hosts::picture {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

Rgb At(const pc::RgbImage& image, int x, int y) {
  const std::uint8_t* pixel =
      image.rgb.data() + static_cast<std::size_t>(y * pc::RgbImage::kWidth + x) * 3;
  return {pixel[0], pixel[1], pixel[2]};
}

// A picture in the 256-colour mode: pixel (10, 20) in colour 7, the rest in colour 0.
class DisplayReadoutTest : public testing::Test {
 protected:
  DisplayReadoutTest() {
    vga_.SetMode(pc::VideoMode::kPacked640x480);
    vga_.SetDac(0, {0, 0, 0});
    vga_.SetDac(7, {63, 0, 0});
    vga_.SetPixel(10, 20, 7);
  }

  pc::Vga vga_;
  DisplayReadout readout_;
};

TEST_F(DisplayReadoutTest, ShowsWhatTheAdapterShows) {
  EXPECT_EQ(readout_.Update(vga_), kWholeDisplay);
  EXPECT_EQ(readout_.image().rgb, vga_.Render().rgb);
  EXPECT_EQ(At(readout_.image(), 10, 20), (Rgb{255, 0, 0}));
}

TEST_F(DisplayReadoutTest, SaysNothingChangedWhenNothingDid) {
  ASSERT_FALSE(readout_.Update(vga_).empty());
  EXPECT_TRUE(readout_.Update(vga_).empty());
  // Written again with the value it holds: video memory was written, the display is the same.
  vga_.SetPixel(10, 20, 7);
  EXPECT_TRUE(readout_.Update(vga_).empty());
}

// The victory screen's cycling: no pixel written, only the DAC, and the picture follows.
TEST_F(DisplayReadoutTest, FollowsAChangeOfColourAlone) {
  ASSERT_FALSE(readout_.Update(vga_).empty());
  const std::uint32_t generation = vga_.pixel_generation();
  vga_.WriteDacIndex(7);
  for (const int level : {0, 63, 0}) vga_.WriteDacData(static_cast<std::uint8_t>(level));
  EXPECT_EQ(vga_.pixel_generation(), generation);
  // Only where colour 7 lies the colour changed.
  EXPECT_EQ(readout_.Update(vga_), (Area{{20, 21}, {10, 11}}));
  EXPECT_EQ(At(readout_.image(), 10, 20), (Rgb{0, 255, 0}));
  EXPECT_EQ(readout_.image().rgb, vga_.Render().rgb);
  // Colour 0 lies all around it.
  vga_.SetDac(0, {0, 0, 63});
  EXPECT_EQ(readout_.Update(vga_), kWholeDisplay);
  EXPECT_EQ(readout_.image().rgb, vga_.Render().rgb);
  // A colour no pixel shows changes nothing to see.
  vga_.SetDac(9, {0, 0, 63});
  EXPECT_TRUE(readout_.Update(vga_).empty());
  // Pixels written and colours changed at once: the rows written, and where the colours lie.
  vga_.SetPixel(300, 200, 9);
  vga_.SetDac(7, {63, 63, 0});
  EXPECT_EQ(readout_.Update(vga_), (Area{{20, 201}, kAllDisplayColumns}));
  EXPECT_EQ(readout_.image().rgb, vga_.Render().rgb);
}

// Each says which rows it changed: from the first written pixel's to the last's.
TEST_F(DisplayReadoutTest, FollowsEveryWayOfWritingPixels) {
  ASSERT_FALSE(readout_.Update(vga_).empty());
  vga_.SetPixel(639, 479, 7);
  EXPECT_EQ(readout_.Update(vga_), (Area{{479, 480}, kAllDisplayColumns}));
  EXPECT_EQ(At(readout_.image(), 639, 479), (Rgb{255, 0, 0}));
  vga_.SetPixel(600, 310, 7);
  vga_.SetPixel(5, 300, 7);
  EXPECT_EQ(readout_.Update(vga_), (Area{{300, 311}, kAllDisplayColumns}));
  EXPECT_EQ(At(readout_.image(), 5, 300), (Rgb{255, 0, 0}));
  // Through the 64 KiB window at segment A000h, at the start of the second bank.
  vga_.SetWindowStart(65536);
  vga_.WriteWindow(0, 7);
  EXPECT_EQ(readout_.Update(vga_), (Area{{65536 / 640, 65536 / 640 + 1}, kAllDisplayColumns}));
  EXPECT_EQ(At(readout_.image(), 65536 % 640, 65536 / 640), (Rgb{255, 0, 0}));
  EXPECT_EQ(readout_.image().rgb, vga_.Render().rgb);
  // A mode switch clears the screen.
  vga_.SetMode(pc::VideoMode::kText80x25);
  EXPECT_FALSE(readout_.Update(vga_).empty());
  EXPECT_EQ(readout_.image().rgb, pc::RgbImage().rgb);
}

// In the 16-colour mode a pixel's colour goes through its palette register first: colour 3,
// cyan in the standard palette, shows light grey once its register names DAC entry 7.
TEST_F(DisplayReadoutTest, FollowsThePaletteRegisters) {
  vga_.SetMode(pc::VideoMode::kPlanar640x480);
  vga_.SetPixel(1, 1, 3);
  ASSERT_FALSE(readout_.Update(vga_).empty());
  ASSERT_EQ(At(readout_.image(), 1, 1), (Rgb{0, 170, 170}));
  vga_.SetPaletteRegister(3, 7);
  EXPECT_EQ(readout_.Update(vga_), (Area{{1, 2}, {1, 2}}));
  EXPECT_EQ(At(readout_.image(), 1, 1), (Rgb{170, 170, 170}));
  EXPECT_EQ(readout_.image().rgb, vga_.Render().rgb);
}

}  // namespace
}  // namespace hosts::picture
