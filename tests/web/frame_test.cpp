#include "platform/hosts/web/frame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using hosts::web::CanvasFrame;
using hosts::web::Pointer;

constexpr int kWidth = pc::RgbImage::kWidth;
constexpr int kHeight = pc::RgbImage::kHeight;
constexpr std::uint8_t kGrey = 0x80;

using Rgba = std::array<std::uint8_t, 4>;

Rgba PixelAt(const CanvasFrame& frame, int x, int y) {
  const auto at = static_cast<std::size_t>((y * kWidth + x) * CanvasFrame::kBytesPerPixel);
  const auto& rgba = frame.rgba();
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

pc::RgbImage Uniform(std::uint8_t level) {
  pc::RgbImage image;
  image.rgb.assign(image.rgb.size(), level);
  return image;
}

TEST(CanvasFrameTest, CopiesEveryPixelOpaqueWhileThePointerIsHidden) {
  pc::RgbImage display;
  for (std::size_t i = 0; i < display.rgb.size(); ++i) {
    display.rgb[i] = static_cast<std::uint8_t>(i * 7 % 251);
  }
  CanvasFrame frame;
  frame.Compose(display, Pointer{.shown = false, .x = 10, .y = 10});
  ASSERT_EQ(frame.rgba().size(), display.rgb.size() / 3 * 4);
  for (std::size_t pixel = 0; pixel < display.rgb.size() / 3; ++pixel) {
    for (std::size_t c = 0; c < 3; ++c) {
      ASSERT_EQ(frame.rgba()[4 * pixel + c], display.rgb[3 * pixel + c]) << "pixel " << pixel;
    }
    ASSERT_EQ(frame.rgba()[4 * pixel + 3], 255) << "pixel " << pixel;
  }
}

// The arrow: a black outline from its tip, white inside, all of it right of and below the tip
// and no bigger than a 16 by 20 box; the screen shows through everywhere else.
TEST(CanvasFrameTest, DrawsTheArrowBelowAndRightOfItsTip) {
  CanvasFrame frame;
  frame.Compose(Uniform(kGrey), Pointer{.shown = true, .x = 300, .y = 200});
  EXPECT_EQ(PixelAt(frame, 300, 200), (Rgba{0, 0, 0, 255}));
  int black = 0;
  int white = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba pixel = PixelAt(frame, x, y);
      if (pixel == Rgba{kGrey, kGrey, kGrey, 255}) continue;
      EXPECT_TRUE(x >= 300 && x < 316 && y >= 200 && y < 220) << x << "," << y;
      black += pixel == Rgba{0, 0, 0, 255};
      white += pixel == Rgba{255, 255, 255, 255};
    }
  }
  EXPECT_GT(black, 0);
  EXPECT_GT(white, 0);
  // Two pixels down the left edge the outline holds a white body pixel beside it.
  EXPECT_EQ(PixelAt(frame, 300, 202), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(frame, 301, 202), (Rgba{255, 255, 255, 255}));
}

TEST(CanvasFrameTest, CutsTheArrowOffAtTheScreensEdges) {
  CanvasFrame frame;
  frame.Compose(Uniform(kGrey), Pointer{.shown = true, .x = kWidth - 1, .y = kHeight - 1});
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool tip = x == kWidth - 1 && y == kHeight - 1;
      ASSERT_EQ(PixelAt(frame, x, y), tip ? (Rgba{0, 0, 0, 255}) : (Rgba{kGrey, kGrey, kGrey, 255}))
          << x << "," << y;
    }
  }
}

TEST(CanvasFrameTest, TellsWhetherTheFrameChanged) {
  CanvasFrame frame;
  const pc::RgbImage grey = Uniform(kGrey);
  const Pointer pointer{.shown = true, .x = 5, .y = 5};
  EXPECT_TRUE(frame.Compose(grey, pointer)) << "the first frame";
  EXPECT_FALSE(frame.Compose(grey, pointer)) << "the same again";
  EXPECT_TRUE(frame.Compose(grey, Pointer{.shown = true, .x = 6, .y = 5})) << "pointer moved";
  EXPECT_TRUE(frame.Compose(grey, Pointer{.shown = false, .x = 6, .y = 5})) << "pointer hidden";
  EXPECT_FALSE(frame.Compose(grey, Pointer{.shown = false, .x = 60, .y = 50}))
      << "a hidden pointer moved";
  pc::RgbImage one_pixel_darker = grey;
  one_pixel_darker.rgb[3 * (kWidth * 100 + 100)] = kGrey - 1;
  EXPECT_TRUE(frame.Compose(one_pixel_darker, Pointer{})) << "one pixel of the display";
}

}  // namespace
