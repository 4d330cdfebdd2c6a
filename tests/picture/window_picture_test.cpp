/*
 * Checks the window's whole picture, the scaled display together with the black bars around it.
 * One test draws a plain white display over leftover pixels and looks at every output pixel. The
 * other draws a random display whole, changes part of it, draws only that part into the same
 * buffer, and compares the result with a full draw. The part goes in as display pixels and the
 * area drawn comes back as window pixels, so the two can't be compared directly.
 */
#include "hosts/picture/window_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>

#include "tests/picture/pictures.h"

namespace hosts::picture {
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
  // Neither black nor white, so a pixel that Draw leaves alone fails on the viewport and on the
  // bars alike.
  std::fill(out.pixels.begin(), out.pixels.end(), 0x123456u);
  EXPECT_EQ(WindowPicture(size.width, size.height, viewport).Draw(white, out.rows()),
            (Area{{0, size.height}, {0, size.width}}));
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const bool inside = x >= viewport.x && x < viewport.x + viewport.width && y >= viewport.y &&
                          y < viewport.y + viewport.height;
      ASSERT_EQ(out.at(x, y), inside ? 0xffffffu : 0u) << "pixel (" << x << ", " << y << ")";
    }
  }
}

// At 1000x700 the viewport is 933 wide from column 33, leaving bars of 33 and 34 columns; 500x600
// has its bars above and below instead.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowPictureTest,
                         testing::Values(Size{640, 480}, Size{1000, 700}, Size{1600, 900},
                                         Size{480, 360}, Size{500, 600}, Size{1, 1}));

// `size` counts window pixels, `area` display pixels, its ends exclusive.
struct Redraw {
  Size size;
  Area area;
};

void PrintTo(const Redraw& redraw, std::ostream* out) {
  PrintTo(redraw.size, out);
  *out << ", ";
  PrintTo(redraw.area, out);
}

class WindowPictureRedrawTest : public testing::TestWithParam<Redraw> {};

// A picture drawn whole, then a part of the display changed and only that drawn again: the same
// picture as one drawn whole from the changed display, and only the part said drawn touched.
TEST_P(WindowPictureRedrawTest, DrawingTheChangedPartGivesTheWholeNewPicture) {
  const auto [size, area] = GetParam();
  const Viewport viewport = LetterboxViewport(size.width, size.height, Scaling::kFill);
  WindowPicture picture(size.width, size.height, viewport);
  const pc::RgbImage before = RandomDisplay(5);
  pc::RgbImage after = before;
  const pc::RgbImage changes = RandomDisplay(6);
  for (int y = area.rows.first; y < area.rows.end; ++y) {
    for (int x = area.columns.first; x < area.columns.end; ++x) {
      const std::uint8_t* pixel = DisplayPixel(changes, x, y);
      SetPixel(after, x, y, pixel[0], pixel[1], pixel[2]);
    }
  }

  Picture redrawn(size.width, size.height);
  picture.Draw(before, redrawn.rows());
  // A copy of the pixels, taken now because the next Draw writes into `redrawn` itself.
  const Picture old = redrawn;
  // Needs the buffer of the first draw: what lies outside the drawn part must already be there.
  const Area drawn = picture.Draw(after, redrawn.rows(), area);
  Picture whole(size.width, size.height);
  picture.Draw(after, whole.rows());
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      // Neighbours of the changed part count too. At 1000x700 the centre of output row 145 lies at
      // 145.5 * 480 / 700 = 99.77, between the centres of display rows 99 and 100, so a blend
      // there changes with row 100.
      ASSERT_EQ(redrawn.at(x, y), whole.at(x, y)) << "pixel (" << x << ", " << y << ")";
      const bool said_drawn = y >= drawn.rows.first && y < drawn.rows.end &&
                              x >= drawn.columns.first && x < drawn.columns.end;
      // Catches a returned area that is too small: a pixel changed outside it fails here even if
      // its new colour is right.
      if (!said_drawn) {
        ASSERT_EQ(redrawn.at(x, y), old.at(x, y)) << "pixel (" << x << ", " << y << ") touched";
      }
    }
  }
}

// Several edges fall inside an output pixel: at 1600x1200 display column 301 starts at 301 * 2.5 =
// 752.5, and at 427x320 display row 479 covers only part of the last output row.
INSTANTIATE_TEST_SUITE_P(Changes, WindowPictureRedrawTest,
                         testing::Values(Redraw{{1280, 960}, {{100, 117}, kAllDisplayColumns}},
                                         Redraw{{1000, 700}, {{100, 117}, kAllDisplayColumns}},
                                         Redraw{{1600, 1200}, {{239, 241}, kAllDisplayColumns}},
                                         Redraw{{1600, 900}, {{0, 1}, kAllDisplayColumns}},
                                         Redraw{{1000, 700}, {{479, 480}, kAllDisplayColumns}},
                                         Redraw{{480, 360}, {{100, 117}, kAllDisplayColumns}},
                                         Redraw{{427, 320}, {{479, 480}, kAllDisplayColumns}},
                                         Redraw{{933, 700}, {{0, 480}, kAllDisplayColumns}},
                                         // A pointer's worth, and the victory picture's place.
                                         Redraw{{1280, 960}, {{100, 117}, {300, 311}}},
                                         Redraw{{1600, 1200}, {{100, 117}, {301, 312}}},
                                         Redraw{{1000, 700}, {{0, 17}, {629, 640}}},
                                         Redraw{{1600, 1200}, {{40, 440}, {161, 481}}},
                                         Redraw{{640, 480}, {{40, 440}, {161, 481}}},
                                         Redraw{{1920, 1080}, {{479, 480}, {0, 1}}},
                                         Redraw{{480, 360}, {{40, 440}, {161, 481}}}));

}  // namespace
}  // namespace hosts::picture
