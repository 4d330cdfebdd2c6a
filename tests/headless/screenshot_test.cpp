/*
 * Checks that screenshots asked for by the script hold what the simulated VGA shows at that
 * moment, and that the PNG writer loses nothing. Guests draw and let time pass so that a queued
 * Screenshot event falls due, and ReadPng then decodes the file with libpng, independently of the
 * writer. The files go into a temporary directory made anew for each test and removed afterwards.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "hosts/headless/png_file.h"
#include "platform/clock.h"
#include "platform/graph.h"

namespace {

namespace fs = std::filesystem;
using hosts::headless::HeadlessMachine;
using hosts::headless::Screenshot;

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

void PrintTo(const Rgb& c, std::ostream* out) {
  *out << '(' << int{c.red} << ',' << int{c.green} << ',' << int{c.blue} << ')';
}

// A PNG file decoded by libpng to 8-bit RGB, for checking what a screenshot holds.
struct DecodedPng {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  Rgb At(int x, int y) const {
    // Pixels are stored row by row, three bytes each: in an image 640 wide, point 10,20 starts at
    // (20 * 640 + 10) * 3 = 38430. The caller must keep x and y inside the image, as nothing is
    // checked here.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
};

DecodedPng ReadPng(const fs::path& path) {
  png_image image{};
  // libpng refuses the image structure unless the version is filled in before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    throw std::runtime_error("not a PNG file: " + path.string());
  }
  // The format must be set before PNG_IMAGE_SIZE is used, because the buffer size depends on the
  // number of channels.
  image.format = PNG_FORMAT_RGB;
  DecodedPng decoded{static_cast<int>(image.width), static_cast<int>(image.height),
                     std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) == 0) {
    throw std::runtime_error("unreadable PNG file: " + path.string());
  }
  return decoded;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "screenshot_test.XXXXXX").string();
    directory_ = ::mkdtemp(pattern.data());
  }
  ~ScreenshotTest() override { fs::remove_all(directory_); }

  fs::path directory_;
};

void EnterGraphics() {
  std::int16_t driver = platform::kVgaDriver;
  std::int16_t mode = platform::kVgaHiMode;
  platform::InitGraph(driver, mode, "");
}

TEST_F(ScreenshotTest, PngHoldsTheDisplayAsTheMonitorShowsIt) {
  HeadlessMachine machine;
  machine.host().At(100, Screenshot{directory_ / "shot.png"});
  machine.Run([] {
    EnterGraphics();
    platform::PutPixel(10, 20, 4);     // red in the standard palette: 42 of 63
    platform::PutPixel(639, 479, 15);  // white: 63 of 63
    platform::PutPixel(0, 479, 9);     // light blue: 21, 21, 63
    // The clock reaches 100 ms in this delay, after all three pixels are drawn, so the screenshot
    // shows them all.
    platform::Delay(100);
  });
  const DecodedPng shot = ReadPng(directory_ / "shot.png");
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  // Palette levels run from 0 to 63 and are stretched to 0 to 255: 42 * 255 / 63 = 170, and 21
  // gives 85 in the light blue pixel.
  EXPECT_EQ(shot.At(10, 20), (Rgb{170, 0, 0}));
  EXPECT_EQ(shot.At(639, 479), (Rgb{255, 255, 255}));
  EXPECT_EQ(shot.At(0, 479), (Rgb{85, 85, 255}));
  EXPECT_EQ(shot.At(11, 20), (Rgb{0, 0, 0}));
  EXPECT_EQ(shot.rgb, machine.machine().vga().Render().rgb);
}

TEST_F(ScreenshotTest, ScreenshotShowsTheDisplayAtItsOwnTime) {
  HeadlessMachine machine;
  machine.host().At(150, Screenshot{directory_ / "during.png"});
  machine.Run([] {
    EnterGraphics();
    platform::PutPixel(1, 1, 15);
    platform::Delay(200);  // the screenshot falls inside this wait
    platform::PutPixel(2, 2, 15);
    platform::Delay(100);
  });
  const DecodedPng shot = ReadPng(directory_ / "during.png");
  EXPECT_EQ(shot.At(1, 1), (Rgb{255, 255, 255}));
  // This pixel is drawn at 200 ms, after the screenshot due at 150, so it must still be black.
  EXPECT_EQ(shot.At(2, 2), (Rgb{0, 0, 0}));
}

TEST_F(ScreenshotTest, WrittenImageReadsBackPixelForPixel) {
  pc::RgbImage image;
  // Neighbouring bytes differ by 7 modulo 256, so swapped colour channels or shifted pixels would
  // show up in the comparison.
  for (std::size_t i = 0; i < image.rgb.size(); ++i)
    image.rgb[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(hosts::headless::WritePng(image, directory_ / "pattern.png"));
  EXPECT_EQ(ReadPng(directory_ / "pattern.png").rgb, image.rgb);
}

TEST_F(ScreenshotTest, UnwritableScreenshotStopsTheRun) {
  HeadlessMachine machine;
  // The parent directory does not exist, so the file cannot be created; the failure must leave Run
  // as an exception.
  machine.host().At(0, Screenshot{directory_ / "no such directory" / "shot.png"});
  EXPECT_THROW(machine.Run([] { platform::Delay(1); }), std::runtime_error);
}

}  // namespace
