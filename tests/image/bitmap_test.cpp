#include "image/bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image/image_state.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "tests/image/image_machine.h"

namespace image_test {
namespace {

using image::ImageNotBmp;
using image::ImageNotSupported;
using image::ImageTooLarge;
using Form = BmpBuilder::Form;

constexpr std::uint16_t kBackdrop = 9;  // the colour index the screen holds before a picture

std::uint8_t Pattern(int x, int y) { return static_cast<std::uint8_t>((7 * x + 3 * y) % 16); }

BmpBuilder Picture(Form form, std::uint16_t bits, std::int32_t width, std::int32_t height) {
  BmpBuilder file;
  file.form = form;
  file.bits_per_pixel = bits;
  file.width = width;
  file.height = height;
  file.palette = TestPalette(bits == 8 ? 256 : 16);
  file.Paint(Pattern);
  return file;
}

class BitmapTest : public ImageMachine {
 protected:
  // The screen in graphics mode, covered in the backdrop colour; the screen and the DAC as they
  // then stand are kept for comparison.
  void PrepareScreen() {
    image::State().ImageStatus = 0;
    Run([] {
      EnterGraphicsMode();
      platform::SetFillStyle(platform::kSolidFill, kBackdrop);
      platform::Bar(0, 0, 639, 479);
    });
    screen_before_ = vga().Render();
    dac_before_ = DacEntries();
  }

  std::int16_t Draw(std::int16_t x, std::int16_t y, const std::vector<std::uint8_t>& bytes) {
    WriteFile("picture.bmp", bytes);
    return DrawFile(x, y, "picture.bmp");
  }

  std::int16_t DrawFile(std::int16_t x, std::int16_t y, const std::string& name) {
    PrepareScreen();
    Run([&] { image::DrawBitmap(x, y, name); });
    screen_ = vga().Render();
    return image::State().ImageStatus;
  }

  // Every stored row of `file` shows with the file's colours, the first stored row at screen row
  // y + height - 1, the next one above it.
  void ExpectRowsShown(const BmpBuilder& file, int x, int y) {
    for (std::size_t j = 0; j < file.rows.size(); ++j) {
      const int screen_y = y + file.height - 1 - static_cast<int>(j);
      for (int i = 0; i < file.width; ++i) {
        const std::uint8_t index = file.rows[j][static_cast<std::size_t>(i)];
        ASSERT_EQ(At(screen_, x + i, screen_y), Shown(file.palette[index]))
            << "pixel " << i << " of stored row " << j;
      }
    }
  }

  // Every stored row of the 8-bit `file` holds its colour indices on the screen, placed as in
  // ExpectRowsShown.
  void ExpectIndicesShown(const BmpBuilder& file, int x, int y) {
    for (std::size_t j = 0; j < file.rows.size(); ++j) {
      const int screen_y = y + file.height - 1 - static_cast<int>(j);
      for (int i = 0; i < file.width; ++i) {
        ASSERT_EQ(vga().Pixel(x + i, screen_y), file.rows[j][static_cast<std::size_t>(i)])
            << "pixel " << i << " of stored row " << j;
      }
    }
  }

  // The backdrop still there, now in the colour the loaded palette gives its index.
  void ExpectBackdrop(const std::vector<Colour>& palette, int x, int y) {
    EXPECT_EQ(At(screen_, x, y), Shown(palette[kBackdrop])) << "at " << x << ", " << y;
  }

  void ExpectScreenAndPaletteUnchanged() {
    EXPECT_EQ(screen_.rgb, screen_before_.rgb);
    EXPECT_EQ(DacEntries(), dac_before_);
  }

  pc::RgbImage screen_before_;
  std::vector<pc::DacColor> dac_before_;
  pc::RgbImage screen_;
};

struct PictureCase {
  const char* name;
  Form form;
  std::uint16_t bits;
  std::int32_t width;
  std::int32_t height;
};

class DrawnPictureTest : public BitmapTest, public ::testing::WithParamInterface<PictureCase> {};

// Widths around the row padding: a 4-bit row of 60 pixels takes 32 bytes, an 8-bit one 60 and
// one of 61 pixels 64; a wrong row length shears every row after the first.
TEST_P(DrawnPictureTest, ShowsEveryPixelWithThePicturesColours) {
  const PictureCase c = GetParam();
  const BmpBuilder file = Picture(c.form, c.bits, c.width, c.height);

  EXPECT_EQ(Draw(100, 50, file.Encode()), 0);

  ExpectRowsShown(file, 100, 50);
  ExpectBackdrop(file.palette, 99, 50);
  ExpectBackdrop(file.palette, 100 + c.width, 50);
  ExpectBackdrop(file.palette, 100, 49);
  ExpectBackdrop(file.palette, 100, 50 + c.height);
  for (std::uint8_t i = 0; i < 16; ++i) {
    EXPECT_EQ(vga().Dac(i), Reduced(file.palette[i]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DrawnPictureTest,
    ::testing::Values(PictureCase{"Windows4Bit60Wide", Form::kWindows, 4, 60, 3},
                      PictureCase{"Windows4Bit61Wide", Form::kWindows, 4, 61, 2},
                      PictureCase{"Windows8Bit60Wide", Form::kWindows, 8, 60, 3},
                      PictureCase{"Windows8Bit61Wide", Form::kWindows, 8, 61, 3},
                      PictureCase{"Windows4BitOnePixel", Form::kWindows, 4, 1, 1},
                      PictureCase{"Os2Form4Bit", Form::kCore, 4, 61, 2},
                      PictureCase{"Os2Form8Bit", Form::kCore, 8, 5, 4}),
    CaseName());

TEST_F(BitmapTest, EightBitPictureLoadsAllEntriesAndPassesIndicesOnUnchanged) {
  BmpBuilder file = Picture(Form::kWindows, 8, 2, 1);
  file.rows = {{17, 255}};

  EXPECT_EQ(Draw(0, 0, file.Encode()), 0);

  EXPECT_EQ(vga().Dac(255), Reduced(file.palette[255]));
  // The 16-colour screen keeps the low four bits of an index: 17 shows as 1, 255 as 15.
  EXPECT_EQ(At(screen_, 0, 0), Shown(file.palette[1]));
  EXPECT_EQ(At(screen_, 1, 0), Shown(file.palette[15]));
}

struct SizeCase {
  const char* name;
  std::int32_t width;
  std::int32_t height;
  std::int16_t status;
};

class PictureSizeTest : public BitmapTest, public ::testing::WithParamInterface<SizeCase> {};

// The limits are GetMaxX and GetMaxY themselves, one less than the screen. A Windows-form height
// of -100 (rows stored top first) reads as 65436 on 16 bits.
TEST_P(PictureSizeTest, LargestPictureIsOnePixelSmallerThanTheScreen) {
  const SizeCase c = GetParam();
  BmpBuilder file = Picture(Form::kWindows, 4, c.width, c.height > 0 ? c.height : 1);
  file.height = c.height;

  const std::int16_t status = Draw(0, 0, file.Encode());

  EXPECT_EQ(status, c.status);
  if (status == 0) {
    ExpectRowsShown(file, 0, 0);
  } else {
    ExpectScreenAndPaletteUnchanged();
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, PictureSizeTest,
                         ::testing::Values(SizeCase{"Largest", 639, 479, 0},
                                           SizeCase{"ScreenWide", 640, 479, ImageTooLarge},
                                           SizeCase{"ScreenHigh", 639, 480, ImageTooLarge},
                                           SizeCase{"StoredTopDown", 100, -100, ImageTooLarge}),
                         CaseName());

struct Position {
  std::int16_t x;
  std::int16_t y;
};

class CentredPictureTest : public BitmapTest, public ::testing::WithParamInterface<Position> {};

// A 100x50 picture centred on the 640x480 screen: ((639 - 100) / 2, (479 - 50) / 2) rounded down.
TEST_P(CentredPictureTest, NegativeCoordinateCentresThePicture) {
  const BmpBuilder file = Picture(Form::kWindows, 4, 100, 50);

  EXPECT_EQ(Draw(GetParam().x, GetParam().y, file.Encode()), 0);

  ExpectRowsShown(file, 269, 214);
  ExpectBackdrop(file.palette, 268, 214);
  ExpectBackdrop(file.palette, 269, 213);
  ExpectBackdrop(file.palette, 369, 263);
  ExpectBackdrop(file.palette, 368, 264);
}

INSTANTIATE_TEST_SUITE_P(Positions, CentredPictureTest,
                         ::testing::Values(Position{-1, 100}, Position{3, -5},
                                           Position{-32768, -1}));

struct RefusedCase {
  const char* name;
  std::int16_t status;
  // The file's bytes, or none for a file that is not there.
  std::vector<std::uint8_t> (*bytes)();
};

class RefusedFileTest : public BitmapTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, LeavesScreenAndPaletteAsTheyWere) {
  const RefusedCase c = GetParam();
  const std::vector<std::uint8_t> bytes = c.bytes();
  if (!bytes.empty() || std::string(c.name) == "EmptyFile") WriteFile("picture.bmp", bytes);

  EXPECT_EQ(DrawFile(10, 10, "picture.bmp"), c.status);
  ExpectScreenAndPaletteUnchanged();
}

std::vector<std::uint8_t> WithBits(std::uint16_t bits) {
  BmpBuilder file = Picture(Form::kWindows, 4, 8, 8);
  file.bits_per_pixel = bits;
  return file.Encode();
}

// Pixels unrecognised by the readers of the day may not be drawn as if they were raw.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"Missing", platform::kFileNotFound, [] { return std::vector<std::uint8_t>{}; }},
        RefusedCase{"EmptyFile", ImageNotBmp, [] { return std::vector<std::uint8_t>{}; }},
        RefusedCase{"LowerCaseSignature", ImageNotBmp,
                    [] {
                      std::vector<std::uint8_t> bytes = Picture(Form::kWindows, 4, 8, 8).Encode();
                      bytes[0] = 'b';
                      bytes[1] = 'm';
                      return bytes;
                    }},
        // Fields the file does not supply read as zero: no width, no height, no bit count.
        RefusedCase{"EndsInsideFileHeader", ImageNotSupported,
                    [] {
                      std::vector<std::uint8_t> bytes = Picture(Form::kWindows, 4, 8, 8).Encode();
                      bytes.resize(10);
                      return bytes;
                    }},
        RefusedCase{"EndsBeforeBitCount", ImageNotSupported,
                    [] {
                      std::vector<std::uint8_t> bytes = Picture(Form::kWindows, 4, 8, 8).Encode();
                      bytes.resize(26);
                      return bytes;
                    }},
        RefusedCase{"OneBit", ImageNotSupported, [] { return WithBits(1); }},
        RefusedCase{"TwentyFourBits", ImageNotSupported, [] { return WithBits(24); }},
        RefusedCase{"ThirtyTwoBits", ImageNotSupported, [] { return WithBits(32); }},
        RefusedCase{"RunLengthEncoded", ImageNotSupported,
                    [] {
                      BmpBuilder file = Picture(Form::kWindows, 4, 8, 8);
                      file.compression = 2;
                      return file.Encode();
                    }},
        RefusedCase{"PixelDataInsideHeader", ImageNotSupported,
                    [] {
                      std::vector<std::uint8_t> bytes = Picture(Form::kWindows, 4, 8, 8).Encode();
                      bytes[10] = 40;  // the pixel data offset, low byte
                      bytes[11] = 0;
                      return bytes;
                    }}),
    CaseName());

TEST_F(BitmapTest, HeaderAndPaletteWithoutPixelsRecolourTheScreen) {
  BmpBuilder file = Picture(Form::kWindows, 4, 8, 8);
  file.rows.clear();

  EXPECT_EQ(Draw(10, 10, file.Encode()), 0);

  EXPECT_EQ(At(screen_, 10, 10), Shown(file.palette[kBackdrop]));
  EXPECT_EQ(At(screen_, 0, 0), Shown(file.palette[kBackdrop]));
}

TEST_F(BitmapTest, ZeroWidthLoadsThePaletteAndDrawsNothing) {
  BmpBuilder file = Picture(Form::kWindows, 8, 0, 5);
  file.rows.assign(5, std::vector<std::uint8_t>{});

  EXPECT_EQ(Draw(10, 10, file.Encode()), 0);

  EXPECT_EQ(At(screen_, 10, 10), Shown(file.palette[kBackdrop]));
  EXPECT_EQ(vga().Dac(200).red, file.palette[200].red >> 2);
}

TEST_F(BitmapTest, RowsPastTheHeightContinueUpwards) {
  BmpBuilder file = Picture(Form::kWindows, 4, 6, 2);
  file.rows.push_back({1, 2, 3, 4, 5, 6});
  file.rows.push_back({6, 5, 4, 3, 2, 1});

  EXPECT_EQ(Draw(10, 50, file.Encode()), 0);

  ExpectRowsShown(file, 10, 50);  // screen rows 51, 50, 49, 48
  ExpectBackdrop(file.palette, 10, 47);
}

TEST_F(BitmapTest, FileEndingInsideARowLosesThatRowAndThoseAbove) {
  const BmpBuilder file = Picture(Form::kWindows, 8, 10, 4);
  std::vector<std::uint8_t> bytes = file.Encode();
  bytes.resize(file.PixelOffset() + 2 * file.RowBytes() + 5);

  EXPECT_EQ(Draw(10, 50, bytes), 0);

  BmpBuilder complete_rows = file;
  complete_rows.rows.resize(2);
  ExpectRowsShown(complete_rows, 10, 50);  // screen rows 53 and 52
  for (int i = 0; i < file.width; ++i) {
    ExpectBackdrop(file.palette, 10 + i, 51);
    ExpectBackdrop(file.palette, 10 + i, 50);
  }
}

class ChunkedRowsTest : public BitmapTest, public ::testing::WithParamInterface<std::int32_t> {};

// Rows of 400 bytes: 25 of them fill one 10000-byte read. Heights below, at and above one or two
// reads' worth; 50 rows end exactly with the second read.
TEST_P(ChunkedRowsTest, EveryReadContinuesAboveThePreviousOne) {
  const BmpBuilder file = Picture(Form::kWindows, 8, 400, GetParam());

  EXPECT_EQ(Draw(20, 30, file.Encode()), 0);

  ExpectRowsShown(file, 20, 30);
  ExpectBackdrop(file.palette, 20, 29);
}

INSTANTIATE_TEST_SUITE_P(Heights, ChunkedRowsTest, ::testing::Values(24, 25, 26, 50, 60));

TEST_F(BitmapTest, MissingPaletteEntriesLoadAsBlack) {
  BmpBuilder file = Picture(Form::kWindows, 4, 8, 1);
  file.palette.resize(4);
  file.rows = {{0, 1, 2, 3, 4, 5, 6, 7}};

  EXPECT_EQ(Draw(0, 0, file.Encode()), 0);

  for (std::uint8_t i = 0; i < 16; ++i) {
    const pc::DacColor expected = i < 4 ? Reduced(file.palette[i]) : pc::DacColor{};
    EXPECT_EQ(vga().Dac(i), expected) << "entry " << int{i};
  }
  EXPECT_EQ(At(screen_, 5, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(DacEntries()[16], dac_before_[16]);  // a 16-colour picture loads 16 entries only
}

// The later Windows headers are longer than 40 bytes. Their extra bytes count into the palette
// run, so they are read as its first entries; a full 8-bit palette then overflows the 1024-byte
// area: its end is read past, and the pixel rows still start where the file says.
TEST_F(BitmapTest, LongerInfoHeaderIsReadAsLeadingPaletteEntries) {
  BmpBuilder file = Picture(Form::kWindows, 8, 5, 3);
  file.extra_info.assign(84, 0x40);  // a 124-byte header: 21 entries' worth

  EXPECT_EQ(Draw(10, 10, file.Encode()), 0);

  EXPECT_EQ(vga().Dac(0), (pc::DacColor{0x10, 0x10, 0x10}));
  EXPECT_EQ(vga().Dac(21).red, file.palette[0].red >> 2);
  EXPECT_EQ(vga().Dac(255).blue, file.palette[234].blue >> 2);
  ExpectIndicesShown(file, 10, 10);
}

// A 41-byte header with a full 8-bit palette overflows the palette area by one byte, the last
// one read past: the pixel rows still start where the file says.
TEST_F(BitmapTest, OneByteBeyondThePaletteAreaIsReadPastToo) {
  BmpBuilder file = Picture(Form::kWindows, 8, 5, 3);
  file.extra_info.assign(1, 0x40);

  EXPECT_EQ(Draw(10, 10, file.Encode()), 0);

  ExpectIndicesShown(file, 10, 10);
}

// Loading a palette costs four BIOS calls per palette register and one block call.
TEST_F(BitmapTest, PaletteLoadIsSixtyFourRegisterCallsAndOneBlock) {
  const BmpBuilder file = Picture(Form::kWindows, 8, 4, 4);
  WriteFile("picture.bmp", file.Encode());
  PrepareScreen();
  machine_.log().Enable();

  Run([] { image::DrawBitmap(0, 0, "picture.bmp"); });

  const std::vector<std::string>& log = machine_.log().Entries();
  for (const char* call : {"int10 ax=1007", "int10 ax=1000", "int10 ax=1015", "int10 ax=1010"}) {
    EXPECT_EQ(std::count(log.begin(), log.end(), call), 16) << call;
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "int10 ax=1012"), 1);
  EXPECT_EQ(log.front(), "open picture.bmp");
  EXPECT_EQ(log.back(), "int10 ax=1012");
  EXPECT_EQ(machine_.files().OpenFiles(), 0u);
}

TEST_F(BitmapTest, FileIsOpenedUnderExactlyTheGivenName) {
  const BmpBuilder file = Picture(Form::kWindows, 4, 4, 4);
  WriteFile("warna", file.Encode());

  EXPECT_EQ(DrawFile(0, 0, "warna"), 0);
  EXPECT_EQ(DrawFile(0, 0, "warna.bmp"), platform::kFileNotFound);
}

}  // namespace
}  // namespace image_test
