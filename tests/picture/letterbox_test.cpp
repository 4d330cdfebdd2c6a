#include "hosts/picture/letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace hosts::picture {
namespace {

struct FitCase {
  int width;
  int height;
  Scaling scaling;
  Viewport expected;
};

void PrintTo(const FitCase& fit, std::ostream* out) {
  *out << fit.width << "x" << fit.height
       << (fit.scaling == Scaling::kFill ? " filled" : " whole numbers");
}

class LetterboxTest : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxTest, CentresTheDisplayAtTheLargestSizeThatFits) {
  const FitCase& fit = GetParam();
  EXPECT_EQ(LetterboxViewport(fit.width, fit.height, fit.scaling), fit.expected);
}

constexpr Scaling kFill = Scaling::kFill;
constexpr Scaling kWhole = Scaling::kWholeNumbers;

INSTANTIATE_TEST_SUITE_P(
    Areas, LetterboxTest,
    testing::Values(
        // Filled: 4:3, the smaller dimension filled, bars only on the longer side.
        FitCase{480, 360, kFill, {0, 0, 480, 360}}, FitCase{640, 480, kFill, {0, 0, 640, 480}},
        FitCase{900, 600, kFill, {50, 0, 800, 600}},
        // 700 * 4 / 3 = 933.3: the long side to the nearest pixel.
        FitCase{1000, 700, kFill, {33, 0, 933, 700}}, FitCase{1280, 960, kFill, {0, 0, 1280, 960}},
        FitCase{1600, 900, kFill, {200, 0, 1200, 900}},
        FitCase{1601, 900, kFill, {200, 0, 1200, 900}},
        // Taller than wide: the width is filled, bars above and below.
        FitCase{600, 900, kFill, {0, 225, 600, 450}},
        FitCase{1001, 1000, kFill, {0, 124, 1001, 751}},
        FitCase{320, 300, kFill, {0, 30, 320, 240}},
        // Whole numbers: crisp multiples only while the display fits at least once.
        FitCase{1280, 960, kWhole, {0, 0, 1280, 960}},
        FitCase{1920, 1080, kWhole, {320, 60, 1280, 960}},
        FitCase{1000, 600, kWhole, {180, 60, 640, 480}},
        FitCase{1279, 959, kWhole, {319, 239, 640, 480}},
        FitCase{1600, 900, kWhole, {480, 210, 640, 480}},
        // ... and the filling size below that.
        FitCase{480, 360, kWhole, {0, 0, 480, 360}}, FitCase{400, 240, kWhole, {40, 0, 320, 240}},
        // A window shrunk to nothing still gets a pixel.
        FitCase{0, 0, kFill, {0, 0, 1, 1}}, FitCase{0, 0, kWhole, {0, 0, 1, 1}},
        FitCase{-5, 10, kFill, {0, 4, 1, 1}}));

TEST(FittingScaleTest, IsTheLargestWholeScaleThatFitsAndAtLeastOne) {
  EXPECT_EQ(FittingScale(1920, 1080), 2);
  EXPECT_EQ(FittingScale(1920, 1440), 3);
  EXPECT_EQ(FittingScale(2560, 1440), 3);
  EXPECT_EQ(FittingScale(1280, 959), 1);
  EXPECT_EQ(FittingScale(800, 400), 1);
}

TEST(WholeScaleTest, IsTheWholePartOfTheViewportsScaleAndZeroBelowOne) {
  EXPECT_EQ(WholeScale({0, 0, 1280, 960}), 2);
  EXPECT_EQ(WholeScale({0, 0, 1200, 900}), 1);
  EXPECT_EQ(WholeScale({0, 0, 1919, 1439}), 2);
  EXPECT_EQ(WholeScale({0, 0, 640, 480}), 1);
  EXPECT_EQ(WholeScale({0, 0, 639, 479}), 0);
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

TEST_P(ToDisplayPointTest, NamesTheDisplayPixelUnderTheOutputPixelsCentre) {
  const PointCase& point = GetParam();
  const DisplayPoint display = ToDisplayPoint(point.viewport, point.x, point.y);
  EXPECT_EQ(display.x, point.display_x);
  EXPECT_EQ(display.y, point.display_y);
}

constexpr Viewport kTwiceWithBars{320, 60, 1280, 960};
constexpr Viewport kThreeQuarters{0, 0, 480, 360};
constexpr Viewport kOneAndAQuarter{200, 0, 800, 600};

INSTANTIATE_TEST_SUITE_P(
    Points, ToDisplayPointTest,
    testing::Values(
        // Both output pixels of a doubled display pixel name it.
        PointCase{kTwiceWithBars, 320, 60, 0, 0}, PointCase{kTwiceWithBars, 321, 61, 0, 0},
        PointCase{kTwiceWithBars, 322, 62, 1, 1}, PointCase{kTwiceWithBars, 1599, 1019, 639, 479},
        // On the bars: the nearest edge of the display.
        PointCase{kTwiceWithBars, 0, 0, 0, 0}, PointCase{kTwiceWithBars, 1919, 1079, 639, 479},
        PointCase{kTwiceWithBars, 100, 500, 0, 220}, PointCase{kTwiceWithBars, -50, 2000, 0, 479},
        // 3/4: output pixel 1's centre lies at display 2.0, the left edge of pixel 2; output
        // pixel 2's at 3.33.
        PointCase{kThreeQuarters, 0, 0, 0, 0}, PointCase{kThreeQuarters, 1, 1, 2, 2},
        PointCase{kThreeQuarters, 2, 2, 3, 3}, PointCase{kThreeQuarters, 479, 359, 639, 479},
        // 5/4: output pixels 0..4 hold display pixels 0..3, their centres at 0.4, 1.2, 2.0,
        // 2.8 and 3.6.
        PointCase{kOneAndAQuarter, 200, 0, 0, 0}, PointCase{kOneAndAQuarter, 201, 1, 1, 1},
        PointCase{kOneAndAQuarter, 202, 2, 2, 2}, PointCase{kOneAndAQuarter, 203, 3, 2, 2},
        PointCase{kOneAndAQuarter, 204, 4, 3, 3}, PointCase{kOneAndAQuarter, 999, 599, 639, 479},
        PointCase{kOneAndAQuarter, 199, 300, 0, 240}));

}  // namespace
}  // namespace hosts::picture
