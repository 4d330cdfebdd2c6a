/*
 * Stamps a fixed arrow, drawn as text, straight into an RGB image: DrawPointer walks its cells and
 * SetPixel overwrites one pixel for each visible cell inside the image.
 */
#include "hosts/picture/pointer_sprite.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hosts::picture {
namespace {

// '#' rim, 'o' fill, ' ' see-through. The tip is the top-left pixel.
constexpr std::array<std::string_view, kPointerHeight> kArrow{{
    "#          ",
    "##         ",
    "#o#        ",
    "#oo#       ",
    "#ooo#      ",
    "#oooo#     ",
    "#ooooo#    ",
    "#oooooo#   ",
    "#ooooooo#  ",
    "#oooooooo# ",
    "#ooooo#####",
    "#oo#oo#    ",
    "#o# #oo#   ",
    "##  #oo#   ",
    "     #oo#  ",
    "     #oo#  ",
    "      ##   ",
}};

void SetPixel(pc::RgbImage& image, int x, int y, std::uint8_t level) {
  // Rows follow one another without gaps: pixel (2, 1) starts at byte (1 * 640 + 2) * 3 = 1926.
  const auto offset =
      static_cast<std::size_t>((y * pc::RgbImage::kWidth + x) * pc::RgbImage::kBytesPerPixel);
  for (int component = 0; component < pc::RgbImage::kBytesPerPixel; ++component) {
    image.rgb[offset + static_cast<std::size_t>(component)] = level;
  }
}

}  // namespace

void DrawPointer(pc::RgbImage& image, int x, int y) {
  for (int row = 0; row < kPointerHeight; ++row) {
    const std::string_view line = kArrow[static_cast<std::size_t>(row)];
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      const char cell = line[static_cast<std::size_t>(column)];
      const int pixel_x = x + column;
      const int pixel_y = y + row;
      // SetPixel checks no bounds, so each cell is tested here: at x = 638 only columns 0 and 1
      // are drawn, where column 2 would wrap onto the next row.
      if (cell == ' ' || pixel_x < 0 || pixel_y < 0 || pixel_x >= pc::RgbImage::kWidth ||
          pixel_y >= pc::RgbImage::kHeight) {
        continue;
      }
      SetPixel(image, pixel_x, pixel_y, cell == '#' ? 0x00 : 0xFF);
    }
  }
}

}  // namespace hosts::picture
