#pragma once

#include <cstdint>
#include <vector>

namespace pc {

// A picture of what the user sees on the monitor: 640x480, three bytes (red, green, blue) a
// pixel, rows top to bottom.
struct RgbImage {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kBytesPerPixel = 3;

  std::vector<std::uint8_t> rgb =
      std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth * kHeight * kBytesPerPixel));
};

}  // namespace pc
