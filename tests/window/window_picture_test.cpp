/*
 * Draws an all-white display picture through WindowPicture into windows of several sizes and
 * compares every output pixel with the viewport that LetterboxViewport gives for that size. The
 * test body is shared, and the window sizes come from the instantiation at the end.
 */
#include "platform/hosts/sdl/window_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/window/pictures.h"

namespace hosts::sdl {
namespace {

class WindowPictureTest : public testing::TestWithParam<Size> {};

// A white display, into a window that held something else: white exactly on the viewport,
// black exactly everywhere else, shrunk or enlarged.
TEST_P(WindowPictureTest, DisplayFillsTheViewportAndBarsTheRest) {
  const Size size = GetParam();
  const Viewport viewport = LetterboxViewport(size.width, size.height, Scaling::kFill);
  pc::RgbImage white;
  std::fill(white.rgb.begin(), white.rgb.end(), std::uint8_t{255});
  Picture out(size.width, size.height);
  // This colour is neither white nor black, so a pixel that Draw leaves unwritten, on the display
  // or on a bar, fails the comparison below instead of passing by chance.
  std::fill(out.pixels.begin(), out.pixels.end(), 0x123456u);
  WindowPicture(size.width, size.height, viewport).Draw(white, out.rows());
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const bool inside = x >= viewport.x && x < viewport.x + viewport.width &&
                          y >= viewport.y && y < viewport.y + viewport.height;
      ASSERT_EQ(out.at(x, y), inside ? 0xffffffu : 0u) << "pixel (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPictureTest,
                         testing::Values(Size{640, 480}, Size{1000, 700}, Size{1600, 900},
                                         Size{480, 360}, Size{500, 600}, Size{1, 1}));

}  // namespace
}  // namespace hosts::sdl
