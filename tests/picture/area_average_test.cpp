#include "hosts/picture/area_average.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/picture/pictures.h"

namespace hosts::picture {
namespace {

constexpr int kWidth = pc::RgbImage::kWidth;
constexpr int kHeight = pc::RgbImage::kHeight;

class AreaAverageTest : public testing::TestWithParam<Size> {};
class AreaAverageMeanTest : public testing::TestWithParam<Size> {};

// The highest red level along a row (`across`) or down a column of `picture`.
int Strongest(const Picture& picture, bool across) {
  int strongest = 0;
  const int count = across ? picture.width : picture.height;
  for (int i = 0; i < count; ++i) {
    strongest = std::max(strongest, across ? picture.level(i, 0, 0) : picture.level(0, i, 0));
  }
  return strongest;
}

// A letter's stroke one display pixel wide, a column or a row, wherever it lies, still shows
// after the shrink, as strongly as its share of the output pixels it falls in.
TEST_P(AreaAverageTest, KeepsEveryThinColumnAndRow) {
  const Size size = GetParam();
  AreaAverage shrink(size.width, size.height);
  // The weakest a one-pixel column can come out: half its width over an output pixel's, at
  // worst split between two of them.
  const int weakest = 255 * size.width / kWidth / 2;
  Picture out(size.width, size.height);
  for (int line = 0; line < kWidth; line += 7) {
    pc::RgbImage column;
    for (int y = 0; y < kHeight; ++y) SetPixel(column, line, y, 255, 255, 255);
    shrink.Scale(column, out.rows());
    EXPECT_GE(Strongest(out, true), weakest) << "column " << line;
  }
  for (int line = 0; line < kHeight; line += 5) {
    pc::RgbImage row;
    for (int x = 0; x < kWidth; ++x) SetPixel(row, x, line, 255, 255, 255);
    shrink.Scale(row, out.rows());
    EXPECT_GE(Strongest(out, false), 255 * size.height / kHeight / 2) << "row " << line;
  }
}

// The average colour of the picture is the same before and after, to within rounding, and a
// plain colour stays exactly itself.
TEST_P(AreaAverageMeanTest, KeepsTheMeanColour) {
  const Size size = GetParam();
  AreaAverage shrink(size.width, size.height);
  const pc::RgbImage display = RandomDisplay(7);
  Picture out(size.width, size.height);
  shrink.Scale(display, out.rows());
  double display_sum = 0;
  for (const std::uint8_t byte : display.rgb) display_sum += byte;
  double out_sum = 0;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      for (int channel = 0; channel < 3; ++channel) out_sum += out.level(x, y, channel);
    }
  }
  EXPECT_NEAR(out_sum / (3.0 * size.width * size.height),
              display_sum / static_cast<double>(display.rgb.size()), 0.5);

  pc::RgbImage plain;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) SetPixel(plain, x, y, 12, 200, 99);
  }
  shrink.Scale(plain, out.rows());
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    ASSERT_EQ(out.pixels[i], 0x0cc863u) << "pixel " << i;
  }
}

// Shrunk sizes where a one-pixel line still makes at least one colour level of an output pixel.
const std::vector<Size> kShrunkSizes{{480, 360}, {320, 240}, {427, 320},
                                     {213, 160}, {100, 75},  {639, 479}};

// Those and the whole display in a single pixel.
std::vector<Size> SizesDownToOnePixel() {
  std::vector<Size> sizes = kShrunkSizes;
  sizes.push_back({1, 1});
  return sizes;
}

INSTANTIATE_TEST_SUITE_P(Sizes, AreaAverageTest, testing::ValuesIn(kShrunkSizes));
INSTANTIATE_TEST_SUITE_P(Sizes, AreaAverageMeanTest, testing::ValuesIn(SizesDownToOnePixel()));

// Halved, each output pixel is the rounded mean of its 2x2 block of display pixels.
TEST(AreaAverageHalfTest, AveragesEachBlockOfFour) {
  pc::RgbImage display;
  SetPixel(display, 0, 0, 255, 0, 10);
  SetPixel(display, 1, 0, 0, 0, 10);
  SetPixel(display, 0, 1, 0, 0, 10);
  SetPixel(display, 1, 1, 0, 255, 11);
  SetPixel(display, 2, 0, 3, 0, 0);
  Picture out(320, 240);
  AreaAverage(320, 240).Scale(display, out.rows());
  EXPECT_EQ(out.level(0, 0, 0), 64);  // 255 / 4 = 63.75
  EXPECT_EQ(out.level(0, 0, 1), 64);
  EXPECT_EQ(out.level(0, 0, 2), 10);  // 41 / 4 = 10.25
  EXPECT_EQ(out.level(1, 0, 0), 1);   // 3 / 4 = 0.75
  EXPECT_EQ(out.level(1, 0, 1), 0);
}

}  // namespace
}  // namespace hosts::picture
