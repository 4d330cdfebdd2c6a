#include "platform/hosts/sdl/area_average.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

namespace hosts::sdl {
namespace {

constexpr int kWidth = pc::RgbImage::kWidth;
constexpr int kHeight = pc::RgbImage::kHeight;

void SetPixel(pc::RgbImage& image, int x, int y, std::uint8_t red, std::uint8_t green,
              std::uint8_t blue) {
  std::uint8_t* pixel = image.rgb.data() + static_cast<std::size_t>(y * kWidth + x) * 3;
  pixel[0] = red;
  pixel[1] = green;
  pixel[2] = blue;
}

struct Size {
  int width;
  int height;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class AreaAverageTest : public testing::TestWithParam<Size> {};
class AreaAverageMeanTest : public testing::TestWithParam<Size> {};

// The highest red level among `count` pixels of `picture`, `stride` pixels apart.
int Strongest(const std::vector<std::uint8_t>& picture, int count, int stride) {
  int strongest = 0;
  for (int i = 0; i < count; ++i) {
    strongest = std::max<int>(strongest, picture[static_cast<std::size_t>(i * stride) * 3]);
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
  std::vector<std::uint8_t> out;
  for (int line = 0; line < kWidth; line += 7) {
    pc::RgbImage column;
    for (int y = 0; y < kHeight; ++y) SetPixel(column, line, y, 255, 255, 255);
    shrink.Shrink(column, out);
    EXPECT_GE(Strongest(out, size.width, 1), weakest) << "column " << line;
  }
  for (int line = 0; line < kHeight; line += 5) {
    pc::RgbImage row;
    for (int x = 0; x < kWidth; ++x) SetPixel(row, x, line, 255, 255, 255);
    shrink.Shrink(row, out);
    EXPECT_GE(Strongest(out, size.height, size.width), 255 * size.height / kHeight / 2)
        << "row " << line;
  }
}

// The average colour of the picture is the same before and after, to within rounding, and a
// plain colour stays exactly itself.
TEST_P(AreaAverageMeanTest, KeepsTheMeanColour) {
  const Size size = GetParam();
  AreaAverage shrink(size.width, size.height);
  pc::RgbImage display;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> level(0, 255);
  for (auto& byte : display.rgb) byte = static_cast<std::uint8_t>(level(random));
  std::vector<std::uint8_t> out;
  shrink.Shrink(display, out);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(size.width * size.height) * 3);
  const auto mean = [](const std::vector<std::uint8_t>& bytes) {
    double sum = 0;
    for (const std::uint8_t byte : bytes) sum += byte;
    return sum / static_cast<double>(bytes.size());
  };
  EXPECT_NEAR(mean(out), mean(display.rgb), 0.5);

  pc::RgbImage plain;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) SetPixel(plain, x, y, 12, 200, 99);
  }
  shrink.Shrink(plain, out);
  for (std::size_t i = 0; i < out.size(); i += 3) {
    ASSERT_EQ(out[i], 12) << "pixel " << i / 3;
    ASSERT_EQ(out[i + 1], 200) << "pixel " << i / 3;
    ASSERT_EQ(out[i + 2], 99) << "pixel " << i / 3;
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
  std::vector<std::uint8_t> out;
  AreaAverage(320, 240).Shrink(display, out);
  EXPECT_EQ(out[0], 64);   // 255 / 4 = 63.75
  EXPECT_EQ(out[1], 64);
  EXPECT_EQ(out[2], 10);   // 41 / 4 = 10.25
  EXPECT_EQ(out[3], 1);    // 3 / 4 = 0.75
  EXPECT_EQ(out[4], 0);
}

}  // namespace
}  // namespace hosts::sdl
