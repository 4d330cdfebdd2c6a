/*
 * Encodes small canvases as 4-bit and 8-bit BMP files and checks them by parsing the bytes back
 * with the tests' own reader. Palette and pixels come from formulas, so expected values are
 * computed again at the point of comparison instead of being stored. Separate tests look at raw
 * bytes for the row order and at the inputs the encoders must refuse.
 */
#include "tools/paint/bmp_writer.h"

#include <gtest/gtest.h>

#include "tests/paint/bmp_reader.h"

namespace paint {
namespace {

using paint_test::ParseBmp;

// Red rises, green falls and blue is the index itself, so swapped components would show up: entry
// 200 of 256 is (200, 55, 200). `count` must be at least 2, as the step divides by count - 1.
Palette Greys(int count) {
  Palette palette;
  for (int i = 0; i < count; ++i) {
    const auto v = static_cast<std::uint8_t>(i * 255 / (count - 1));
    palette.push_back({v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(i)});
  }
  return palette;
}

// A canvas whose pixel (x, y) holds (x + 3y) modulo `colours`.
Canvas Numbered(int width, int height, int colours) {
  // The factor 3 shifts each row against the one above, so rows stored in the wrong order or at a
  // wrong offset do not read back the same.
  Canvas canvas(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      canvas.Set(x, y, static_cast<std::uint8_t>((x + 3 * y) % colours));
  }
  return canvas;
}

// The row sizes include padding: 9 pixels take 36 bits at 4 bits each, so two words or 8 bytes,
// and 9 bytes at 8 bits, rounded up to 12.
struct SizeCase {
  int width;
  int height;
  std::uint32_t row_bytes_4bit;
  std::uint32_t row_bytes_8bit;
};

class BmpWriterSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BmpWriterSizes, FourBitFileReadsBackWithItsHeaderPaletteAndPixels) {
  const SizeCase c = GetParam();
  const Palette palette = Greys(16);
  const auto file = ParseBmp(EncodeBmp4(Numbered(c.width, c.height, 16), palette));
  EXPECT_EQ(file.signature, "BM");
  EXPECT_EQ(file.header_size, 40u);
  EXPECT_EQ(file.pixel_offset, 14u + 40u + 16u * 4u);
  EXPECT_EQ(file.width, c.width);
  EXPECT_EQ(file.height, c.height);
  EXPECT_EQ(file.planes, 1);
  EXPECT_EQ(file.bits_per_pixel, 4);
  EXPECT_EQ(file.compression, 0u);
  // Nothing may follow the rows: the game draws every whole row up to the end of the file.
  EXPECT_EQ(file.bytes.size(),
            file.pixel_offset + c.row_bytes_4bit * static_cast<std::uint32_t>(c.height));
  EXPECT_EQ(file.file_size, file.bytes.size());
  // Stops the test here on a mismatch, as the loop below indexes all 16 entries.
  ASSERT_EQ(file.palette.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(file.palette[i],
              (paint_test::BmpColour{palette[i].red, palette[i].green, palette[i].blue}));
  }
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) ASSERT_EQ(file.At(x, y), (x + 3 * y) % 16) << x << "," << y;
  }
}

TEST_P(BmpWriterSizes, EightBitFileReadsBackWithFullPaletteAndImportantCount) {
  const SizeCase c = GetParam();
  const auto file = ParseBmp(EncodeBmp8(Numbered(c.width, c.height, 256), Greys(256), 77));
  EXPECT_EQ(file.header_size, 40u);
  // 14 + 40 + 256 * 4 = 1078.
  EXPECT_EQ(file.pixel_offset, 1078u);
  EXPECT_EQ(file.bits_per_pixel, 8);
  // Offset 50 is the low byte of the little-endian important-colours field, so 77 fits in it
  // whole.
  EXPECT_EQ(file.bytes[50], 77);
  EXPECT_EQ(file.important_colours, 77u);
  EXPECT_EQ(file.palette.size(), 256u);
  EXPECT_EQ(file.palette[200], (paint_test::BmpColour{200, 55, 200}));
  EXPECT_EQ(file.bytes.size(), 1078u + c.row_bytes_8bit * static_cast<std::uint32_t>(c.height));
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) ASSERT_EQ(file.At(x, y), (x + 3 * y) % 256);
  }
}

// Rows are padded to whole 4-byte words: 8 pixels a word at 4 bits, 4 at 8 bits.
INSTANTIATE_TEST_SUITE_P(Widths, BmpWriterSizes,
                         ::testing::Values(SizeCase{1, 1, 4, 4}, SizeCase{3, 2, 4, 4},
                                           SizeCase{8, 3, 4, 8}, SizeCase{9, 2, 8, 12},
                                           SizeCase{59, 59, 32, 60}, SizeCase{60, 1, 32, 60},
                                           SizeCase{61, 1, 32, 64}));

// Pixels start at 14 + 40 + 16 * 4 = 118, and a row of two pixels is one byte padded to four, so
// the next row starts at 122. The left pixel sits in the high half of the byte: 5 then 0 gives
// 0x50, 0 then 9 gives 0x09.
TEST(BmpWriter, BottomRowComesFirstInTheFile) {
  Canvas canvas(2, 2, 0);
  canvas.Set(0, 1, 5);  // bottom left
  canvas.Set(1, 0, 9);  // top right
  const auto bytes = EncodeBmp4(canvas, Greys(16));
  EXPECT_EQ(bytes[118], 0x50);  // first stored row: the bottom one
  EXPECT_EQ(bytes[122], 0x09);
}

TEST(BmpWriter, RefusesPalettesAndPixelsThatDoNotFitTheBitCount) {
  // Colour 3 fits both formats, so here only the palette size can be the reason to throw. Colour
  // 16 below is the first that 4 bits cannot hold.
  const Canvas small(2, 2, 3);
  EXPECT_THROW(EncodeBmp4(small, Greys(256)), std::invalid_argument);
  EXPECT_THROW(EncodeBmp8(small, Greys(16), 0), std::invalid_argument);
  const Canvas bright(2, 2, 16);
  EXPECT_THROW(EncodeBmp4(bright, Greys(16)), std::invalid_argument);
}

}  // namespace
}  // namespace paint
