/*
 * Drives the display adapter directly and checks it from two sides: the state it stores and the
 * picture Render makes of it. Each test builds its own adapter, so nothing carries over between
 * them. Where order matters, a mode is set first, since a mode set moves the window back to the
 * start and, unless asked otherwise, clears video memory. One test reaches the DAC by port writes
 * on a headless machine, and the last renders while another thread draws.
 */
#include "pc/vga.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/interrupts.h"
#include "platform/run.h"
#include "tests/pc/shown_colors.h"

namespace pc {
namespace {

using video_test::kStandardColors;
using video_test::Rgb;
using video_test::RgbAt;
using video_test::StandardIndexAt;

bool AllBlack(const RgbImage& image) {
  return std::all_of(image.rgb.begin(), image.rgb.end(), [](std::uint8_t v) { return v == 0; });
}

TEST(VgaTest, StartsInTextModeShowingABlackScreen) {
  Vga vga;
  EXPECT_EQ(vga.mode(), VideoMode::kText80x25);
  // A non-zero byte and a white DAC entry 0 are both put in place, so text mode that drew either
  // memory or a background would fail.
  vga.WriteWindow(0, 0xFF);
  vga.SetDac(0, {63, 63, 63});
  EXPECT_TRUE(AllBlack(vga.Render()));
}

struct ScaleCase {
  // The value written to the DAC, which may be wider than six bits.
  std::uint8_t six_bits;
  std::uint8_t eight_bits;
};

class ScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// Full intensity stays full and each step of 1/63 is about 4 of 255.
TEST_P(ScaleTest, DacComponentsShowScaledToEightBits) {
  Vga vga;
  vga.SetMode(VideoMode::kPacked640x480);
  const std::uint8_t v = GetParam().six_bits;
  // The mode set left pixel (0, 0) at 0, so it shows entry 0. Green stays 0 to catch components
  // that are mixed up.
  vga.SetDac(0, {v, 0, v});
  const Rgb shown = RgbAt(vga.Render(), 0, 0);
  EXPECT_EQ(shown[0], GetParam().eight_bits);
  EXPECT_EQ(shown[1], 0);
  EXPECT_EQ(shown[2], GetParam().eight_bits);
}

// The results equal 255 * v / 63 rounded to nearest: 16 gives 64.76, so 65, and 62 gives 250.95,
// so 251. FFh must show as 63 does.
INSTANTIATE_TEST_SUITE_P(Components, ScaleTest,
                         ::testing::Values(ScaleCase{0, 0}, ScaleCase{1, 4}, ScaleCase{16, 65},
                                           ScaleCase{21, 85}, ScaleCase{42, 170},
                                           ScaleCase{62, 251}, ScaleCase{63, 255},
                                           ScaleCase{0xFF, 255}));

TEST(VgaTest, SixteenColourModeStartsClearedWithTheStandardPalette) {
  Vga vga;
  // Memory and a palette register are dirtied first, so the checks below prove that the mode set
  // restored them.
  vga.WriteWindow(100, 5);
  vga.SetPaletteRegister(0, 9);
  vga.SetMode(VideoMode::kPlanar640x480);
  EXPECT_EQ(vga.MemoryByte(100), 0);
  for (int color = 0; color < 16; ++color) vga.SetPixel(color, 0, static_cast<std::uint8_t>(color));
  const RgbImage image = vga.Render();
  for (int color = 0; color < 16; ++color)
    EXPECT_EQ(RgbAt(image, color, 0), kStandardColors[static_cast<std::size_t>(color)]);
  EXPECT_EQ(RgbAt(image, 0, 1), (Rgb{0, 0, 0}));
}

TEST(VgaTest, SixteenColourPixelsGoThroughPaletteRegisterThenDac) {
  Vga vga;
  vga.SetMode(VideoMode::kPlanar640x480);
  vga.SetPixel(639, 479, 3);
  vga.SetPaletteRegister(3, 40);
  // Pixel value 3 selects register 3, which holds 40, and entry 40 gives the colour: 32 of 63
  // shows as 130.
  vga.SetDac(40, {63, 0, 32});
  vga.SetDac(3, {0, 63, 0});  // the entry of the same number plays no part
  EXPECT_EQ(RgbAt(vga.Render(), 639, 479), (Rgb{255, 0, 130}));
}

TEST(VgaTest, SixteenColourModeShowsOnlyTheLowFourBitsOfAByte) {
  Vga vga;
  vga.SetMode(VideoMode::kPlanar640x480);
  vga.WriteWindow(0, 0x1F);
  vga.WriteWindow(1, 0xF1);
  const RgbImage image = vga.Render();
  EXPECT_EQ(StandardIndexAt(image, 0, 0), 15);
  EXPECT_EQ(StandardIndexAt(image, 1, 0), 1);
}

TEST(VgaTest, VesaModeShowsPixelsThroughTheDacAndKeepsIt) {
  Vga vga;
  // The DAC entry and the pixel are both set before the mode set; only the DAC entry may survive
  // it.
  vga.SetDac(200, {10, 20, 30});
  vga.SetPixel(5, 5, 200);
  vga.SetMode(VideoMode::kPacked640x480);
  EXPECT_EQ(vga.Pixel(5, 5), 0);
  EXPECT_EQ(vga.Dac(200), (DacColor{10, 20, 30}));
  vga.SetPixel(5, 5, 200);
  EXPECT_EQ(RgbAt(vga.Render(), 5, 5), (Rgb{40, 81, 121}));
}

TEST(VgaTest, AModeSetAskedToKeepVideoMemoryKeepsItAndStillResetsTheWindow) {
  for (const VideoMode mode :
       {VideoMode::kText80x25, VideoMode::kPlanar640x480, VideoMode::kPacked640x480}) {
    Vga vga;
    vga.SetMode(VideoMode::kPacked640x480);
    vga.SetPixel(5, 5, 200);
    // A window start other than 0 shows that the reset happens even when memory is kept.
    vga.SetWindowStart(65536);
    vga.SetMode(mode, VideoMemory::kKeep);
    EXPECT_EQ(vga.mode(), mode);
    EXPECT_EQ(vga.Pixel(5, 5), 200) << static_cast<int>(mode);
    EXPECT_EQ(vga.window_start(), 0u);
    vga.SetMode(mode, VideoMemory::kClear);
    EXPECT_EQ(vga.Pixel(5, 5), 0) << static_cast<int>(mode);
  }
}

TEST(VgaTest, DacDataPortFillsRedGreenBlueAndMovesToTheNextEntry) {
  Vga vga;
  vga.WriteDacIndex(10);
  for (const int v : {1, 2, 3, 4, 5, 0x46}) vga.WriteDacData(static_cast<std::uint8_t>(v));
  EXPECT_EQ(vga.Dac(10), (DacColor{1, 2, 3}));
  EXPECT_EQ(vga.Dac(11), (DacColor{4, 5, 6}));  // 46h keeps its 6 bits
}

TEST(VgaTest, DacIndexWrapsAfterTheLastEntryAndANewIndexStartsAtRed) {
  Vga vga;
  vga.WriteDacIndex(255);
  for (const int v : {7, 8, 9, 10}) vga.WriteDacData(static_cast<std::uint8_t>(v));
  // The red of entry 0 was stored at once, so its 10 remains although green and blue never
  // followed.
  vga.WriteDacIndex(100);  // a new index drops the half-written entry 0
  for (const int v : {11, 12, 13}) vga.WriteDacData(static_cast<std::uint8_t>(v));
  EXPECT_EQ(vga.Dac(255), (DacColor{7, 8, 9}));
  EXPECT_EQ(vga.Dac(0).red, 10);
  EXPECT_EQ(vga.Dac(100), (DacColor{11, 12, 13}));
}

TEST(VgaTest, DacPortsReachTheAdapterThroughPortOut) {
  hosts::headless::HeadlessMachine pc;
  Machine& machine = pc.machine();
  // PortOut names no machine; the scope makes this run the current one, whose adapter gets the
  // bytes.
  platform::CurrentRunScope scope(pc.run());
  platform::PortOut(0x3C8, 17);
  for (const int v : {30, 31, 32}) platform::PortOut(0x3C9, static_cast<std::uint8_t>(v));
  platform::PortOut(0x3C7, 0);  // no device here
  EXPECT_EQ(machine.vga().Dac(17), (DacColor{30, 31, 32}));
}

TEST(VgaTest, TheWindowShowsVideoMemoryFromItsStartAndDropsWritesPastTheEnd) {
  Vga vga;
  vga.SetMode(VideoMode::kPacked640x480);
  vga.SetWindowStart(3 * 65536);
  vga.WriteWindow(0xFFFF, 1);
  EXPECT_EQ(vga.MemoryByte(4 * 65536 - 1), 1);
  // With the window on the last byte, offset 0 is still inside and offset 1 is past the end. That
  // write must not wrap round to address 0.
  vga.SetWindowStart(Vga::kMemoryBytes - 1);
  vga.WriteWindow(0, 2);
  vga.WriteWindow(1, 3);
  EXPECT_EQ(vga.MemoryByte(Vga::kMemoryBytes - 1), 2);
  EXPECT_EQ(vga.MemoryByte(0), 0);
  vga.SetMode(VideoMode::kPacked640x480);
  EXPECT_EQ(vga.window_start(), 0u);
}

// The desktop host reads the display from its own thread while the guest draws.
TEST(VgaTest, RenderMayRunWhileTheGuestDraws) {
  Vga vga;
  vga.SetMode(VideoMode::kPacked640x480);
  std::thread guest([&] {
    for (int i = 0; i < 20000; ++i) {
      vga.SetPixel(i % Vga::kWidth, i % Vga::kHeight, static_cast<std::uint8_t>(i));
      vga.SetDac(static_cast<std::uint8_t>(i), {1, 2, 3});
      vga.SetPaletteRegister(static_cast<std::uint8_t>(i), 5);
    }
    // Ending in text mode gives the last Render a known answer, whatever was drawn before.
    vga.SetMode(VideoMode::kText80x25);
  });
  for (int i = 0; i < 5; ++i) vga.Render();
  // Joining first makes sure that the mode set is done, and a std::thread destroyed while still
  // joinable would end the process.
  guest.join();
  EXPECT_TRUE(AllBlack(vga.Render()));
}

}  // namespace
}  // namespace pc
