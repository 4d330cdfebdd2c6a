#pragma once

#include <cstdint>
#include <vector>

#include "pc/rgb_image.h"

namespace hosts::web {

// The picture the page's canvas takes: 640x480, four bytes (red, green, blue, opaque alpha) a
// pixel, rows top to bottom. The pointer is not in it: the page draws that over the canvas
// itself, so it follows the mouse even while the program is busy.
class CanvasFrame {
 public:
  static constexpr int kBytesPerPixel = 4;

  // Makes the frame from what the monitor shows. True when the frame differs from the one
  // before.
  bool Compose(const pc::RgbImage& display);

  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

 private:
  static constexpr std::size_t kBytes =
      static_cast<std::size_t>(pc::RgbImage::kWidth * pc::RgbImage::kHeight * kBytesPerPixel);

  std::vector<std::uint8_t> rgba_ = std::vector<std::uint8_t>(kBytes);
  std::vector<std::uint8_t> next_ = std::vector<std::uint8_t>(kBytes);
};

// The mouse pointer's arrow as the page draws it: picture::kPointerWidth by kPointerHeight
// pixels of four bytes (red, green, blue, alpha), see-through around the arrow, the tip (the hot
// spot) the top-left pixel.
std::vector<std::uint8_t> PointerSpriteRgba();

}  // namespace hosts::web
