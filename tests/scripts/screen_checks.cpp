/*
 * Checks what a screenshot shows by drawing the expected picture or text on a separate headless
 * machine and comparing the two images pixel by pixel. References come from RenderOnFreshScreen,
 * and the picture, board and status checks draw at the same coordinates as the game, so one
 * rectangle serves both images. The victory check needs no reference and counts pixels instead.
 * Files that cannot be read are reported as non-fatal test failures, so a caller still gets a
 * value back and its test goes on.
 */
#include "tests/scripts/screen_checks.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "hosts/headless/headless_machine.h"
#include "image/bitmap.h"
#include "platform/graph.h"
#include "tests/scripts/script_run.h"

namespace scripts_test {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kBlack = {0, 0, 0};
constexpr int kCharacterWidth = 8;
constexpr int kCharacterHeight = 8;

// Rows are stored top to bottom without padding, so pixel (2, 1) starts at byte (kWidth + 2) *
// kBytesPerPixel. The index is not checked: x and y must lie inside the image.
Rgb PixelOf(const pc::RgbImage& image, int x, int y) {
  const auto at =
      static_cast<std::size_t>((y * pc::RgbImage::kWidth + x) * pc::RgbImage::kBytesPerPixel);
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

std::string Describe(const Rgb& rgb) {
  std::ostringstream text;
  // The braces widen each byte to int; a std::uint8_t would be streamed as a character.
  text << "rgb(" << int{rgb[0]} << ", " << int{rgb[1]} << ", " << int{rgb[2]} << ")";
  return text.str();
}

// Puts the lowest byte first whatever the byte order of the computer: 0x40 0x01 0x00 0x00 gives
// 0x40 + 0x100 = 320.
std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

}  // namespace

pc::RgbImage RenderOnFreshScreen(const std::filesystem::path& directory,
                                 const std::function<void()>& draw) {
  hosts::headless::HeadlessMachine pc;
  // Set before the program runs, because `draw` may open pictures by bare name.
  pc.machine().files().set_directory(directory);
  pc.Run([&] {
    std::int16_t driver = platform::kVgaDriver;
    std::int16_t mode = platform::kVgaHiMode;
    platform::InitGraph(driver, mode, "");
    draw();
  });
  // The screen is read after the program has ended, so it holds all that `draw` left there.
  return pc.machine().vga().Render();
}

pc::RgbImage ReadScreenshot(const std::filesystem::path& png) {
  png_image reader{};
  // libpng refuses the structure unless the version is filled in before the first call.
  reader.version = PNG_IMAGE_VERSION;
  pc::RgbImage image;
  if (!png_image_begin_read_from_file(&reader, png.c_str())) {
    ADD_FAILURE() << "cannot read " << png << ": " << reader.message;
    return image;
  }
  // Reading the header sets the format to the file's own; replacing it afterwards makes libpng
  // convert to three bytes a pixel, the layout PixelOf reads.
  reader.format = PNG_FORMAT_RGB;
  // The decoder writes as many rows and columns as the file states, so the size must match before
  // it is given the fixed buffer of RgbImage.
  if (reader.width != pc::RgbImage::kWidth || reader.height != pc::RgbImage::kHeight) {
    ADD_FAILURE() << png << " is " << reader.width << "x" << reader.height;
    // Only needed on this path: libpng releases its reader itself when beginning fails and when
    // finishing returns.
    png_image_free(&reader);
    return image;
  }
  if (!png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "cannot decode " << png << ": " << reader.message;
  }
  return image;
}

Size PictureSize(const std::filesystem::path& bmp) {
  // The first 26 bytes of a BMP reach just past its width, at offset 18, and its height, at offset
  // 22.
  std::array<std::uint8_t, 26> header{};
  std::ifstream file(bmp, std::ios::binary);
  file.read(reinterpret_cast<char*>(header.data()), header.size());
  // With a missing file the header stays zero and the size is 0 x 0. SameArea would then compare
  // nothing and succeed, so the failure recorded here is what fails the test.
  if (!file) ADD_FAILURE() << "no picture " << bmp;
  return {static_cast<int>(LittleEndian32(&header[18])),
          static_cast<int>(LittleEndian32(&header[22]))};
}

pc::RgbImage RenderPicture(const std::filesystem::path& directory, std::string_view name, int x,
                           int y) {
  return RenderOnFreshScreen(directory, [&] {
    image::DrawBitmap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), name);
  });
}

::testing::AssertionResult SameArea(const pc::RgbImage& shot, const pc::RgbImage& reference, int x,
                                    int y, Size size) {
  // The right and bottom edges are exclusive: size {101, 69} at (180, 307) covers columns 180 to
  // 280 and rows 307 to 375. The first differing pixel ends the search and is the one reported.
  for (int row = y; row < y + size.height; ++row) {
    for (int column = x; column < x + size.width; ++column) {
      const Rgb shown = PixelOf(shot, column, row);
      const Rgb expected = PixelOf(reference, column, row);
      if (shown != expected) {
        return ::testing::AssertionFailure()
               << "at (" << column << ", " << row << ") the screen shows " << Describe(shown)
               << ", expected " << Describe(expected);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsPicture(const pc::RgbImage& shot, const std::string& name, int x,
                                        int y) {
  return SameArea(shot, RenderPicture(GameDirectory(), name, x, y), x, y,
                  PictureSize(GameDirectory() / name));
}

::testing::AssertionResult ShowsBoard(const pc::RgbImage& shot, int left,
                                      const solver::Board& board) {
  // Cells count from 1 along the rows, 60 pixels apart. Cell 6 is column 2 of row 1, so its
  // picture is expected at x = left + 121, y = 141. The tile's number gives the file name, 0
  // included.
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    const int x = left + 60 * ((cell - 1) % 3) + 1;
    const int y = 81 + 60 * ((cell - 1) / 3);
    const ::testing::AssertionResult same =
        ShowsPicture(shot, std::to_string(board[cell]) + ".bmp", x, y);
    if (!same)
      return ::testing::AssertionFailure() << "cell " << int{cell} << ": " << same.message();
  }
  return ::testing::AssertionSuccess();
}

std::vector<int> Range(int first, int last) {
  std::vector<int> values;
  // Both ends are included; a `last` below `first` gives an empty list, for which IsWhite succeeds
  // without looking at a pixel.
  for (int value = first; value <= last; ++value) values.push_back(value);
  return values;
}

::testing::AssertionResult IsWhite(const pc::RgbImage& shot, const std::vector<int>& xs,
                                   const std::vector<int>& ys) {
  for (const int x : xs) {
    for (const int y : ys) {
      if (PixelOf(shot, x, y) != kWhite) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is not white";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsVictoryPicture(const pc::RgbImage& shot) {
  // The viewer draws each row one pixel right of the picture's place, without its last pixel.
  const Size picture = PictureSize(GameDirectory() / "menang.bmp");
  int coloured = 0;
  for (int y = 40; y < 40 + picture.height; ++y) {
    for (int x = 161; x < 160 + picture.width; ++x) {
      if (PixelOf(shot, x, y) != kBlack) ++coloured;
    }
  }
  // More than half of the compared pixels must differ from black. The loop visits width - 1
  // columns, hence the same factor here: a 321 x 200 picture has 64000 such pixels and needs at
  // least 32001 coloured.
  if (coloured <= (picture.width - 1) * picture.height / 2) {
    return ::testing::AssertionFailure()
           << "only " << coloured << " pixels of the victory picture's place are coloured";
  }
  // The frame counts as still there only if all of column 551 from row 38 to 281 is white; a
  // single pixel of another colour is enough to pass.
  if (IsWhite(shot, {551}, Range(38, 281))) {
    return ::testing::AssertionFailure() << "the main screen's frame is still shown";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsStatus(const pc::RgbImage& shot, StatusRow status_row,
                                       std::string_view text) {
  // Each row's text starts at x = 180; the game clears 101 pixels of it, 12 character cells.
  constexpr int x = 180;
  // 12 cells of 8 pixels are 96, columns 180 to 275. Text beyond twelve characters would not be
  // compared.
  constexpr int cells = 12;
  const int y = status_row == StatusRow::kStepCount   ? 307
                : status_row == StatusRow::kStartTime ? 332
                                                      : 357;
  const pc::RgbImage reference = RenderOnFreshScreen(std::filesystem::current_path(), [&] {
    platform::SetColor(15);
    platform::OutTextXY(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
  });
  for (int row = y; row < y + kCharacterHeight; ++row) {
    for (int column = x; column < x + cells * kCharacterWidth; ++column) {
      const Rgb shown = PixelOf(shot, column, row);
      // The reference is reduced to white or black, so the shot must be pure white where the text
      // is and pure black elsewhere. A seven-character text such as "12 : 13" leaves five cells
      // that must be black, which reveals the rest of a longer text shown earlier.
      const Rgb expected = PixelOf(reference, column, row) == kWhite ? kWhite : kBlack;
      if (shown != expected) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\" not shown at (" << x << ", " << y << "): (" << column << ", "
               << row << ") is " << Describe(shown) << ", expected " << Describe(expected);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace scripts_test
