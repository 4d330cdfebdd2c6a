#pragma once

#include <cstddef>
#include <cstdint>

namespace hosts::picture {

// A picture being drawn for the window: rows of 32-bit pixels, 0x00RRGGBB each (SDL's
// XRGB8888), `stride` pixels from the start of one row to the start of the next.
struct PixelRows {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  std::uint32_t* row(int y) const { return pixels + y * stride; }
  // The part of the picture that starts `x` pixels right of and `y` rows below its corner.
  PixelRows Part(int x, int y, int part_width, int part_height) const {
    return {row(y) + x, part_width, part_height, stride};
  }
};

inline std::uint32_t PackPixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red << 16 | green << 8 | blue;
}

}  // namespace hosts::picture
