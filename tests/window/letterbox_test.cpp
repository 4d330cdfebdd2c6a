#include "platform/hosts/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace hosts::sdl {
namespace {

struct FitCase {
  int width;
  int height;
  Viewport expected;
};

void PrintTo(const FitCase& fit, std::ostream* out) { *out << fit.width << "x" << fit.height; }

class LetterboxTest : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxTest, CentresTheDisplayAtTheLargestSizeThatFits) {
  const FitCase& fit = GetParam();
  const Viewport viewport = LetterboxViewport(fit.width, fit.height);
  EXPECT_EQ(viewport.x, fit.expected.x);
  EXPECT_EQ(viewport.y, fit.expected.y);
  EXPECT_EQ(viewport.width, fit.expected.width);
  EXPECT_EQ(viewport.height, fit.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, LetterboxTest,
    testing::Values(
        // Exactly once and exactly twice: no bars.
        FitCase{640, 480, {0, 0, 640, 480}}, FitCase{1280, 960, {0, 0, 1280, 960}},
        // Whole scales only while the display fits at least once: bars left and right on a wide
        // screen, all round when neither side reaches the next scale.
        FitCase{1920, 1080, {320, 60, 1280, 960}}, FitCase{1000, 600, {180, 60, 640, 480}},
        FitCase{1279, 959, {319, 239, 640, 480}},
        // Smaller than the display: the largest size of its shape, bars on the long side.
        FitCase{320, 300, {0, 30, 320, 240}}, FitCase{400, 240, {40, 0, 320, 240}},
        // A window shrunk to nothing still gets a pixel.
        FitCase{0, 0, {0, 0, 1, 1}}));

TEST(FittingScaleTest, IsTheLargestWholeScaleThatFitsAndAtLeastOne) {
  EXPECT_EQ(FittingScale(1920, 1080), 2);
  EXPECT_EQ(FittingScale(1920, 1440), 3);
  EXPECT_EQ(FittingScale(2560, 1440), 3);
  EXPECT_EQ(FittingScale(1280, 959), 1);
  EXPECT_EQ(FittingScale(800, 400), 1);
}

struct PointCase {
  Viewport viewport;
  int x;
  int y;
  int display_x;
  int display_y;
};

void PrintTo(const PointCase& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ") in " << point.viewport.width << "x"
       << point.viewport.height << " at (" << point.viewport.x << ", " << point.viewport.y << ")";
}

class ToDisplayPointTest : public testing::TestWithParam<PointCase> {};

TEST_P(ToDisplayPointTest, MapsBackThroughScaleAndBarsAndClamps) {
  const PointCase& point = GetParam();
  const DisplayPoint display = ToDisplayPoint(point.viewport, point.x, point.y);
  EXPECT_EQ(display.x, point.display_x);
  EXPECT_EQ(display.y, point.display_y);
}

constexpr Viewport kTwiceWithBars{320, 60, 1280, 960};
constexpr Viewport kHalf{0, 30, 320, 240};

INSTANTIATE_TEST_SUITE_P(
    Points, ToDisplayPointTest,
    testing::Values(
        // Both output pixels of a doubled display pixel name it.
        PointCase{kTwiceWithBars, 320, 60, 0, 0}, PointCase{kTwiceWithBars, 321, 61, 0, 0},
        PointCase{kTwiceWithBars, 322, 62, 1, 1},
        PointCase{kTwiceWithBars, 1599, 1019, 639, 479},
        // On the bars: the nearest edge of the display.
        PointCase{kTwiceWithBars, 0, 0, 0, 0}, PointCase{kTwiceWithBars, 1919, 1079, 639, 479},
        PointCase{kTwiceWithBars, 100, 500, 0, 220}, PointCase{kTwiceWithBars, -50, 2000, 0, 479},
        // Scaled down: every output pixel stands for two display pixels.
        PointCase{kHalf, 100, 80, 200, 100}, PointCase{kHalf, 319, 269, 638, 478}));

}  // namespace
}  // namespace hosts::sdl
