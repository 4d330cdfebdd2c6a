/*
 * Checks the two RGBA pictures made for the web canvas: the display frame, widened from three
 * bytes a pixel to four, and the mouse pointer as a sprite of its own. The frame is compared with
 * its source byte by byte, and the sprite with what DrawPointer leaves on a plain grey screen.
 */
#include "hosts/web/frame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "hosts/picture/pointer_sprite.h"

namespace {

using hosts::web::CanvasFrame;
using hosts::web::PointerSpriteRgba;

constexpr int kWidth = pc::RgbImage::kWidth;
// Differs from the black and white found in the arrow below, so a pixel the arrow left alone can
// be told from a drawn one.
constexpr std::uint8_t kGrey = 0x80;

using Rgba = std::array<std::uint8_t, 4>;

// Rows follow each other without padding: in a picture 10 wide, pixel (1, 2) is number 21 and
// starts at byte 84. The caller keeps x and y inside the picture.
Rgba PixelOf(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const auto at = static_cast<std::size_t>((y * width + x) * CanvasFrame::kBytesPerPixel);
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

pc::RgbImage Uniform(std::uint8_t level) {
  pc::RgbImage image;
  image.rgb.assign(image.rgb.size(), level);
  return image;
}

TEST(CanvasFrameTest, CopiesEveryPixelOpaque) {
  pc::RgbImage display;
  for (std::size_t i = 0; i < display.rgb.size(); ++i) {
    // Neighbouring bytes differ (0, 7, 14, ...) and the pattern repeats only every 251 bytes, so
    // swapped channels or a shifted pixel would show.
    display.rgb[i] = static_cast<std::uint8_t>(i * 7 % 251);
  }
  CanvasFrame frame;
  frame.Compose(display);
  ASSERT_EQ(frame.rgba().size(), display.rgb.size() / 3 * 4);
  for (std::size_t pixel = 0; pixel < display.rgb.size() / 3; ++pixel) {
    for (std::size_t c = 0; c < 3; ++c) {
      ASSERT_EQ(frame.rgba()[4 * pixel + c], display.rgb[3 * pixel + c]) << "pixel " << pixel;
    }
    ASSERT_EQ(frame.rgba()[4 * pixel + 3], 255) << "pixel " << pixel;
  }
}

TEST(CanvasFrameTest, TellsWhetherTheFrameChanged) {
  CanvasFrame frame;
  const pc::RgbImage grey = Uniform(kGrey);
  EXPECT_TRUE(frame.Compose(grey)) << "the first frame";
  EXPECT_FALSE(frame.Compose(grey)) << "the same again";
  pc::RgbImage one_pixel_darker = grey;
  // Lowers just the red byte of pixel (100, 100) by one level, so even the smallest difference has
  // to count as a change.
  one_pixel_darker.rgb[3 * (kWidth * 100 + 100)] = kGrey - 1;
  EXPECT_TRUE(frame.Compose(one_pixel_darker)) << "one pixel of the display";
}

// The sprite is the arrow the desktop window draws: over any screen, each opaque sprite pixel
// is what the arrow puts there and each see-through one leaves the screen as it was.
TEST(PointerSpriteTest, IsTheArrowWithSeeThroughAround) {
  // The whole sprite must fit on the screen from this corner, since the loop reads the screen at
  // kX + x, kY + y without a bounds check.
  constexpr int kX = 300;
  constexpr int kY = 200;
  pc::RgbImage screen = Uniform(kGrey);
  hosts::picture::DrawPointer(screen, kX, kY);
  const std::vector<std::uint8_t> sprite = PointerSpriteRgba();
  const int width = hosts::picture::kPointerWidth;
  ASSERT_EQ(sprite.size(), static_cast<std::size_t>(width * hosts::picture::kPointerHeight * 4));
  int opaque = 0;
  int clear = 0;
  for (int y = 0; y < hosts::picture::kPointerHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba pixel = PixelOf(sprite, width, x, y);
      const auto at = static_cast<std::size_t>(3 * (kWidth * (kY + y) + kX + x));
      // The screen has no alpha, so 255 is filled in; a half-transparent sprite pixel would
      // therefore fail the comparison.
      const Rgba drawn{screen.rgb[at], screen.rgb[at + 1], screen.rgb[at + 2], 255};
      if (pixel[3] == 0) {
        ++clear;
        EXPECT_EQ(drawn, (Rgba{kGrey, kGrey, kGrey, 255})) << x << "," << y;
      } else {
        ++opaque;
        EXPECT_EQ(pixel, drawn) << x << "," << y;
      }
    }
  }
  EXPECT_GT(opaque, 0);
  // A sprite with opaque grey around the arrow would pass every comparison in the loop; this count
  // catches it.
  EXPECT_GT(clear, 0);
  EXPECT_EQ(PixelOf(sprite, width, 0, 0), (Rgba{0, 0, 0, 255})) << "the tip";
  EXPECT_EQ(PixelOf(sprite, width, 1, 2), (Rgba{255, 255, 255, 255})) << "inside";
  EXPECT_EQ(PixelOf(sprite, width, width - 1, 0)[3], 0) << "beside the tip";
}

}  // namespace
