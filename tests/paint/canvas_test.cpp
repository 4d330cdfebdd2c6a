#include "tools/paint/canvas.h"

#include <gtest/gtest.h>

namespace paint {
namespace {

int Count(const Canvas& canvas, std::uint8_t colour) {
  int n = 0;
  for (std::uint8_t p : canvas.pixels()) n += p == colour ? 1 : 0;
  return n;
}

TEST(Canvas, DrawingOffTheEdgesIsIgnored) {
  Canvas canvas(4, 3, 0);
  canvas.Fill({-2, -2, 4, 4}, 7);
  canvas.Set(4, 0, 9);
  canvas.Set(0, -1, 9);
  EXPECT_EQ(Count(canvas, 7), 4);  // the 2x2 corner that overlaps
  EXPECT_EQ(Count(canvas, 9), 0);
  EXPECT_THROW(canvas.At(4, 0), std::out_of_range);
}

TEST(Canvas, BevelLightsTopAndLeftAndShadesBottomAndRight) {
  Canvas canvas(6, 5, 0);
  canvas.Bevel(canvas.Bounds(), 2, 15, 8);
  EXPECT_EQ(canvas.At(0, 0), 15);
  EXPECT_EQ(canvas.At(5, 0), 15);  // top right corner belongs to the top edge
  EXPECT_EQ(canvas.At(0, 4), 15);  // bottom left corner belongs to the left edge
  EXPECT_EQ(canvas.At(5, 4), 8);
  EXPECT_EQ(canvas.At(1, 1), 15);
  EXPECT_EQ(canvas.At(4, 3), 8);
  EXPECT_EQ(canvas.At(2, 2), 0);  // the inside is left alone
  EXPECT_EQ(Count(canvas, 0), 2);
}

TEST(Canvas, DitherMixesInProportion) {
  struct Case {
    double mix;
    int expected_to;  // of 64 pixels: the 4x4 pattern repeated
  };
  for (const Case c : {Case{0.0, 0}, Case{0.25, 16}, Case{0.5, 32}, Case{1.0, 64}}) {
    Canvas canvas(8, 8, 0);
    canvas.Dither(canvas.Bounds(), 1, 9, [&](int, int) { return c.mix; });
    EXPECT_EQ(Count(canvas, 9), c.expected_to) << c.mix;
    EXPECT_EQ(Count(canvas, 1), 64 - c.expected_to);
  }
}

TEST(Canvas, DitherPhaseContinuesThePatternAcrossPictures) {
  // One wide picture, and its part from column 2 on painted on its own with the phase of
  // where it sits.
  Canvas whole(8, 4, 0);
  Canvas part(6, 4, 0);
  auto half = [](int, int) { return 0.5; };
  whole.Dither(whole.Bounds(), 1, 9, half);
  part.Dither(part.Bounds(), 1, 9, half, {2, 0});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(part.At(x, y), whole.At(x + 2, y)) << x << "," << y;
  }
}

TEST(Canvas, LineReachesBothEnds) {
  Canvas canvas(10, 10, 0);
  canvas.Line({1, 1}, {8, 6}, 4);
  EXPECT_EQ(canvas.At(1, 1), 4);
  EXPECT_EQ(canvas.At(8, 6), 4);
  EXPECT_EQ(Count(canvas, 4), 8);  // one pixel a column along the longer axis
}

TEST(Canvas, StampMapsInkLevelsOntoTheRamp) {
  Coverage ink{.width = 4, .height = 1, .baseline = 1, .ink = {0, 60, 140, 255}};
  Canvas canvas(4, 1, 0);
  const std::uint8_t ramp[] = {7, 15};
  canvas.Stamp(ink, {0, 1}, ramp);
  EXPECT_EQ(canvas.At(0, 0), 0);   // no ink: untouched
  EXPECT_EQ(canvas.At(1, 0), 0);   // under half a step
  EXPECT_EQ(canvas.At(2, 0), 7);   // faint
  EXPECT_EQ(canvas.At(3, 0), 15);  // full
}

}  // namespace
}  // namespace paint
