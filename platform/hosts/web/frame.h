#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/rgb_image.h"

namespace hosts::web {

// Where the mouse pointer stands and whether the driver shows it.
struct Pointer {
  bool shown = false;
  int x = 0;
  int y = 0;
};

// The picture the page's canvas takes: 640x480, four bytes (red, green, blue, opaque alpha) a
// pixel, rows top to bottom.
class CanvasFrame {
 public:
  static constexpr int kBytesPerPixel = 4;

  // Makes the frame from what the monitor shows and, when the driver shows the pointer, the
  // arrow drawn over it with its tip at the pointer's position. True when the frame differs from
  // the one before.
  bool Compose(pc::RgbImage display, Pointer pointer);

  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

 private:
  static constexpr std::size_t kBytes =
      static_cast<std::size_t>(pc::RgbImage::kWidth * pc::RgbImage::kHeight * kBytesPerPixel);

  std::vector<std::uint8_t> rgba_ = std::vector<std::uint8_t>(kBytes);
  std::vector<std::uint8_t> next_ = std::vector<std::uint8_t>(kBytes);
};

}  // namespace hosts::web
