#pragma once

#include <array>
#include <cstdint>

#include "pc/rgb_image.h"

// Reading what the monitor shows back from the adapter's readout.
namespace video_test {

using Rgb = std::array<std::uint8_t, 3>;

inline Rgb RgbAt(const pc::RgbImage& image, int x, int y) {
  const auto at =
      static_cast<std::size_t>((y * pc::RgbImage::kWidth + x) * pc::RgbImage::kBytesPerPixel);
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

// The 16 colours of the standard VGA palette as the monitor shows them: 2/3 and 1/3 intensities
// of 6-bit components 42 and 21, which read 170 and 85 in 8 bits.
inline constexpr std::array<Rgb, 16> kStandardColors = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// The colour index a pixel shows under the standard palette, or -1 for a colour outside it.
inline int StandardIndexAt(const pc::RgbImage& image, int x, int y) {
  const Rgb rgb = RgbAt(image, x, y);
  for (std::size_t i = 0; i < kStandardColors.size(); ++i) {
    if (kStandardColors[i] == rgb) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace video_test
