#include "hosts/picture/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>

#include "tests/picture/pictures.h"

namespace hosts::picture {
namespace {

constexpr int kWidth = pc::RgbImage::kWidth;
constexpr int kHeight = pc::RgbImage::kHeight;

// Where one output pixel samples along one axis, worked out in floating point from what the
// enlargement is: the display drawn in blocks of `whole` pixels, sampled bilinearly at the
// output pixel's centre.
struct Sample {
  int near;
  int far;
  double weight;
};

Sample SampleAt(int i, int extent, int display_extent, int whole) {
  const int blocks = display_extent * whole;
  const double position =
      std::clamp((i + 0.5) * blocks / extent - 0.5, 0.0, static_cast<double>(blocks - 1));
  const int pixel = static_cast<int>(std::floor(position));
  return {pixel / whole, std::min(pixel + 1, blocks - 1) / whole, position - pixel};
}

double Expected(const pc::RgbImage& display, const Sample& column, const Sample& row, int channel) {
  const auto level = [&](int x, int y) {
    return static_cast<double>(DisplayPixel(display, x, y)[channel]);
  };
  const double top = level(column.near, row.near) * (1 - column.weight) +
                     level(column.far, row.near) * column.weight;
  const double bottom = level(column.near, row.far) * (1 - column.weight) +
                        level(column.far, row.far) * column.weight;
  return top * (1 - row.weight) + bottom * row.weight;
}

class SharpScaleTest : public testing::TestWithParam<Size> {};

// Every pixel of a picture with no two neighbours alike is what the definition gives, to within
// the rounding of its 1/256 weights, and exactly the display's own at whole multiples.
TEST_P(SharpScaleTest, EveryPixelIsTheBlocksSampledAtItsCentre) {
  const Size size = GetParam();
  // Blocks of one pixel below the display's size.
  const int whole = std::max(1, std::min(size.width / kWidth, size.height / kHeight));
  const bool whole_multiple = size.width == kWidth * whole && size.height == kHeight * whole;
  const pc::RgbImage display = RandomDisplay(11);
  Picture out(size.width, size.height);
  SharpScale(size.width, size.height).Scale(display, out.rows());
  const int tolerance = whole_multiple ? 0 : 1;
  for (int y = 0; y < size.height; ++y) {
    const Sample row = SampleAt(y, size.height, kHeight, whole);
    for (int x = 0; x < size.width; ++x) {
      const Sample column = SampleAt(x, size.width, kWidth, whole);
      for (int channel = 0; channel < 3; ++channel) {
        const double expected = Expected(display, column, row, channel);
        if (std::abs(out.level(x, y, channel) - expected) > tolerance) {
          FAIL() << "pixel (" << x << ", " << y << ") channel " << channel << " is "
                 << out.level(x, y, channel) << ", expected " << expected;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SharpScaleTest,
                         testing::Values(Size{640, 480}, Size{1280, 960}, Size{1920, 1440},
                                         Size{900, 675}, Size{933, 700}, Size{1600, 1200},
                                         Size{1000, 480}, Size{320, 240}));

// The largest difference, over every pixel and channel of `display` enlarged to `size`, from
// what the definition gives.
double LargestError(const pc::RgbImage& display, const Size& size) {
  const int whole = std::max(1, std::min(size.width / kWidth, size.height / kHeight));
  Picture out(size.width, size.height);
  SharpScale(size.width, size.height).Scale(display, out.rows());
  double largest = 0;
  for (int y = 0; y < size.height; ++y) {
    const Sample row = SampleAt(y, size.height, kHeight, whole);
    for (int x = 0; x < size.width; ++x) {
      const Sample column = SampleAt(x, size.width, kWidth, whole);
      for (int channel = 0; channel < 3; ++channel) {
        const double error =
            std::abs(out.level(x, y, channel) - Expected(display, column, row, channel));
        largest = std::max(largest, error);
      }
    }
  }
  return largest;
}

class SharpScaleRoundingTest : public testing::TestWithParam<Size> {};

// Blends are rounded to the nearest level, not cut down: off by at most half a level, plus
// 255/2048 along each axis for weights in 1/1024.
constexpr double kRoundedError = 0.5 + 2 * 255.0 / 2048;

TEST_P(SharpScaleRoundingTest, EveryBlendIsRoundedToTheNearestLevel) {
  EXPECT_LE(LargestError(RandomDisplay(12), GetParam()), kRoundedError);
}

// Areas of one colour beside each other, as on the victory screen: rectangles of random sizes
// in the eight colours whose channels are 0 or 255, so that neighbours often share some
// channels and differ in others, and rows often repeat the row above in part or whole.
pc::RgbImage PatchyDisplay(unsigned seed) {
  pc::RgbImage display;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> side(1, 40);
  std::uniform_int_distribution<int> corner(0, 7);
  // Column by column, so that one row differs from the one above only in some columns.
  for (int left = 0; left < kWidth;) {
    const int right = std::min(kWidth, left + side(random));
    for (int top = 0; top < kHeight;) {
      const int bottom = std::min(kHeight, top + side(random));
      const int colour = corner(random);
      const auto level = [colour](int bit) {
        return static_cast<std::uint8_t>(colour >> bit & 1 ? 255 : 0);
      };
      for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) SetPixel(display, x, y, level(2), level(1), level(0));
      }
      top = bottom;
    }
    left = right;
  }
  return display;
}

// Between pixels alike nothing blends; where they differ in any channel it does, as anywhere.
TEST_P(SharpScaleRoundingTest, AreasOfOneColourBlendOnlyAtTheirEdges) {
  EXPECT_LE(LargestError(PatchyDisplay(13), GetParam()), kRoundedError);
}

TEST(SharpScaleAreasTest, AreasOfOneColourStayExactAtWholeMultiples) {
  EXPECT_EQ(LargestError(PatchyDisplay(14), {1280, 960}), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SharpScaleRoundingTest,
                         testing::Values(Size{900, 675}, Size{933, 700}, Size{1600, 1200},
                                         Size{1000, 480}, Size{320, 240}, Size{3840, 2160}));

// Above twice the display's size every display pixel keeps a crisp core: across one-pixel
// stripes of black and white enlarged 2.5 times, each stripe still has an output column of its
// own colour, unblended.
TEST(SharpScaleStripesTest, EveryDisplayColumnKeepsAnUnblendedColumn) {
  pc::RgbImage stripes;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 1; x < kWidth; x += 2) SetPixel(stripes, x, y, 255, 255, 255);
  }
  Picture out(1600, 1200);
  SharpScale(out.width, out.height).Scale(stripes, out.rows());
  std::array<bool, kWidth> crisp{};
  for (int x = 0; x < out.width; ++x) {
    const int level = out.level(x, 600, 0);
    if (level != 0 && level != 255) continue;
    const int column = SampleAt(x, out.width, kWidth, 2).near;
    if (level == DisplayPixel(stripes, column, 0)[0]) {
      crisp[static_cast<std::size_t>(column)] = true;
    }
  }
  for (int column = 0; column < kWidth; ++column) {
    EXPECT_TRUE(crisp[static_cast<std::size_t>(column)]) << "display column " << column;
  }
}

}  // namespace
// Shrunk to less than a third, display column 0 lies before the first output column's reach:
// drawing only it draws nothing, and the picture stays as it was.
TEST(SharpScaleShrunkTest, AColumnNoOutputPixelReachesDrawsNothing) {
  Picture out(200, 150);
  std::fill(out.pixels.begin(), out.pixels.end(), 0x123456u);
  const Area drawn = SharpScale(out.width, out.height)
                         .Scale(RandomDisplay(15), out.rows(), {kAllDisplayRows, {0, 1}});
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(std::all_of(out.pixels.begin(), out.pixels.end(),
                          [](std::uint32_t pixel) { return pixel == 0x123456u; }));
}

}  // namespace hosts::picture
