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
  std::fill(out.pixels.begin(), out.pixels.end(), 0x123456u);
  EXPECT_EQ(WindowPicture(size.width, size.height, viewport).Draw(white, out.rows()),
            (RowSpan{0, size.height}));
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const bool inside = x >= viewport.x && x < viewport.x + viewport.width && y >= viewport.y &&
                          y < viewport.y + viewport.height;
      ASSERT_EQ(out.at(x, y), inside ? 0xffffffu : 0u) << "pixel (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPictureTest,
                         testing::Values(Size{640, 480}, Size{1000, 700}, Size{1600, 900},
                                         Size{480, 360}, Size{500, 600}, Size{1, 1}));

struct Redraw {
  Size size;
  RowSpan rows;
};

void PrintTo(const Redraw& redraw, std::ostream* out) {
  PrintTo(redraw.size, out);
  *out << ", ";
  PrintTo(redraw.rows, out);
}

class WindowPictureRedrawTest : public testing::TestWithParam<Redraw> {};

// A picture drawn whole, then display rows changed and only those drawn again: the same picture
// as one drawn whole from the changed display, and only the rows said drawn were touched.
TEST_P(WindowPictureRedrawTest, DrawingTheChangedRowsGivesTheWholeNewPicture) {
  const auto [size, rows] = GetParam();
  const Viewport viewport = LetterboxViewport(size.width, size.height, Scaling::kFill);
  WindowPicture picture(size.width, size.height, viewport);
  const pc::RgbImage before = RandomDisplay(5);
  pc::RgbImage after = before;
  const pc::RgbImage changes = RandomDisplay(6);
  const auto row_bytes = static_cast<std::ptrdiff_t>(pc::RgbImage::kWidth) * 3;
  std::copy(changes.rgb.begin() + rows.first * row_bytes,
            changes.rgb.begin() + rows.end * row_bytes, after.rgb.begin() + rows.first * row_bytes);

  Picture redrawn(size.width, size.height);
  picture.Draw(before, redrawn.rows());
  const Picture old = redrawn;
  const RowSpan drawn = picture.Draw(after, redrawn.rows(), rows);
  Picture whole(size.width, size.height);
  picture.Draw(after, whole.rows());
  for (int y = 0; y < size.height; ++y) {
    const bool said_drawn = y >= drawn.first && y < drawn.end;
    for (int x = 0; x < size.width; ++x) {
      ASSERT_EQ(redrawn.at(x, y), whole.at(x, y)) << "pixel (" << x << ", " << y << ")";
      if (!said_drawn) {
        ASSERT_EQ(redrawn.at(x, y), old.at(x, y)) << "row " << y << " touched";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WindowPictureRedrawTest,
    testing::Values(Redraw{{1280, 960}, {100, 117}}, Redraw{{1000, 700}, {100, 117}},
                    Redraw{{1600, 1200}, {239, 241}}, Redraw{{1600, 900}, {0, 1}},
                    Redraw{{1000, 700}, {479, 480}}, Redraw{{480, 360}, {100, 117}},
                    Redraw{{427, 320}, {479, 480}}, Redraw{{933, 700}, {0, 480}}));

}  // namespace
}  // namespace hosts::picture
