#pragma once

// Display pictures for the scaling tests, and the scaled pictures read back.

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "hosts/picture/area.h"
#include "hosts/picture/pixel_rows.h"
#include "hosts/picture/row_span.h"
#include "pc/rgb_image.h"

namespace hosts::picture {

// A picture's size, as the tests' tables give it.
struct Size {
  int width;
  int height;
};

inline void PrintTo(const Size& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}

inline void PrintTo(const RowSpan& rows, std::ostream* out) {
  *out << "rows " << rows.first << " up to " << rows.end;
}

inline void PrintTo(const Area& area, std::ostream* out) {
  PrintTo(area.rows, out);
  *out << ", columns " << area.columns.first << " up to " << area.columns.end;
}

inline const std::uint8_t* DisplayPixel(const pc::RgbImage& image, int x, int y) {
  return image.rgb.data() + static_cast<std::size_t>(y * pc::RgbImage::kWidth + x) * 3;
}

inline void SetPixel(pc::RgbImage& image, int x, int y, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue) {
  std::uint8_t* pixel =
      image.rgb.data() + static_cast<std::size_t>(y * pc::RgbImage::kWidth + x) * 3;
  pixel[0] = red;
  pixel[1] = green;
  pixel[2] = blue;
}

// Every byte of the display at random: neighbours differ, so any misplaced pixel shows.
inline pc::RgbImage RandomDisplay(unsigned seed) {
  pc::RgbImage display;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> level(0, 255);
  for (auto& byte : display.rgb) byte = static_cast<std::uint8_t>(level(random));
  return display;
}

// A picture of `width` x `height` pixels to scale into, its rows packed one after another.
struct Picture {
  Picture(int picture_width, int picture_height)
      : width(picture_width),
        height(picture_height),
        pixels(static_cast<std::size_t>(picture_width) * static_cast<std::size_t>(picture_height)) {
  }

  PixelRows rows() { return {pixels.data(), width, height, width}; }
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  // Channel 0 (red), 1 (green) or 2 (blue) of the pixel at (x, y).
  int level(int x, int y, int channel) const {
    return static_cast<int>(at(x, y) >> (16 - 8 * channel) & 0xff);
  }

  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

}  // namespace hosts::picture
