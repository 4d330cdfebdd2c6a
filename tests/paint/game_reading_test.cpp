// The painted pictures read by the game's own readers on the emulated PC: each is accepted and
// shows on the screen, pixel for pixel, in the colours of its own palette.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "hosts/headless/headless_machine.h"
#include "image/bitmap.h"
#include "image/image_state.h"
#include "image/vesa.h"
#include "image/victory.h"
#include "platform/graph.h"
#include "tests/paint/bmp_reader.h"
#include "tests/paint/screen_places.h"

namespace paint {
namespace {

using paint_test::BmpColour;
using paint_test::ParsedBmp;
using paint_test::Place;

// The tests' reader and the emulated PC both read from here, so the expected and the drawn pixels
// come from the same files.
const std::filesystem::path kPictureDir = PICTURE_DIR;

using Shown = std::array<int, 3>;

// A palette colour as the monitor shows it: the DAC keeps 6 bits of each component.
Shown AsShown(const BmpColour& c) {
  // Drops the low two bits, then widens back to 8 by repeating the top bits at the bottom: 200
  // becomes 50, then 200 | 3 = 203, and 255 stays 255.
  auto shown = [](int component) {
    const int six_bits = component >> 2;
    return (six_bits << 2) | (six_bits >> 4);
  };
  return {shown(c.red), shown(c.green), shown(c.blue)};
}

Shown ShownAt(const pc::RgbImage& screen, int x, int y) {
  // Pixels lie row by row from the top left, with red, green and blue in successive bytes.
  const auto at =
      static_cast<std::size_t>((y * pc::RgbImage::kWidth + x) * pc::RgbImage::kBytesPerPixel);
  return {screen.rgb[at], screen.rgb[at + 1], screen.rgb[at + 2]};
}

class GameDrawsPicture : public ::testing::TestWithParam<Place> {};

TEST_P(GameDrawsPicture, AtItsPlaceInItsOwnColours) {
  const Place& place = GetParam();
  const ParsedBmp file = paint_test::ReadBmp(kPictureDir / place.name);
  hosts::headless::HeadlessMachine pc;
  pc.machine().files().set_directory(kPictureDir);
  // Anything but 0 will do, so that the check below fails if the run never reaches the assignment.
  std::int16_t status = -1;
  const auto result = pc.Run([&] {
    std::int16_t driver = platform::kVgaDriver;
    std::int16_t mode = platform::kVgaHiMode;
    platform::InitGraph(driver, mode, "");
    image::DrawBitmap(static_cast<std::int16_t>(place.x), static_cast<std::int16_t>(place.y),
                      place.name);
    // Copied out while the run is current, since the image state belongs to the run.
    status = image::State().ImageStatus;
  });
  ASSERT_EQ(result.exit_code, 0);
  ASSERT_EQ(status, 0);
  const pc::RgbImage screen = pc.machine().vga().Render();
  // Mismatches are counted and checked once, so a badly drawn picture gives one failure instead of
  // one for each pixel.
  int wrong = 0;
  for (int y = 0; y < file.height; ++y) {
    for (int x = 0; x < file.width; ++x) {
      const Shown expected = AsShown(file.palette.at(static_cast<std::size_t>(file.At(x, y))));
      wrong += ShownAt(screen, place.x + x, place.y + y) == expected ? 0 : 1;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, GameDrawsPicture,
                         ::testing::ValuesIn(paint_test::MainScreenPlaces()), paint_test::TestName);

TEST(GameDrawsVictoryPicture, InModeOneHundredOneWithItsLastColumnLeftOut) {
  const ParsedBmp file = paint_test::ReadBmp(kPictureDir / "menang.bmp");
  hosts::headless::HeadlessMachine pc;
  pc.machine().files().set_directory(kPictureDir);
  bool vesa = false;
  const auto result = pc.Run([&] {
    vesa = image::DetectVesa101();
    // Returning early leaves vesa false, and the first assertion after the run then stops the test
    // before it looks at the screen.
    if (!vesa) return;
    image::SetVesaMode101();
    image::DrawVesaBitmap("menang.bmp", 160, 40, image::State().VictoryPalette,
                          image::State().VictoryHeader);
  });
  ASSERT_TRUE(vesa);
  ASSERT_EQ(result.exit_code, 0) << result.error;
  // No run is current out here, so the state is fetched from the machine's own run. The header's
  // first cycled entry must equal the important colours field that the tests' reader found.
  EXPECT_EQ(pc.run().globals().Get<image::ImageState>().VictoryHeader.FirstCycledEntry(),
            file.important_colours);
  const pc::RgbImage screen = pc.machine().vga().Render();
  int wrong = 0;
  // Byte i - 1 of each row goes to column x + i, for i = 1 .. width - 1.
  for (int y = 0; y < file.height; ++y) {
    // With x at 160, file column 0 shows at screen column 161, and file column width - 1 is never
    // compared because it is not drawn.
    for (int i = 1; i < file.width; ++i) {
      const Shown expected = AsShown(file.palette.at(static_cast<std::size_t>(file.At(i - 1, y))));
      wrong += ShownAt(screen, 160 + i, 40 + y) == expected ? 0 : 1;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace paint
