/*
 * Fits the display into an output area and maps output pixels back to display pixels. The viewport
 * from the first step feeds the second, so both need the same output coordinates.
 */
#include "platform/hosts/sdl/letterbox.h"

#include <algorithm>

#include "platform/pc/rgb_image.h"

namespace hosts::sdl {
namespace {

constexpr int kDisplayWidth = pc::RgbImage::kWidth;
constexpr int kDisplayHeight = pc::RgbImage::kHeight;

}  // namespace

int FittingScale(int width, int height) {
  return std::max(1, std::min(width / kDisplayWidth, height / kDisplayHeight));
}

Viewport LetterboxViewport(int width, int height) {
  Viewport viewport;
  if (width >= kDisplayWidth && height >= kDisplayHeight) {
    const int scale = FittingScale(width, height);
    viewport.width = kDisplayWidth * scale;
    viewport.height = kDisplayHeight * scale;
  } else if (width * kDisplayHeight <= height * kDisplayWidth) {
    // Width is the limit here: an area of 320x400 gives 320x240 at y = 80. The floor of 1 keeps
    // the extents non-zero, since ToDisplayPoint divides by them.
    viewport.width = std::max(width, 1);
    viewport.height = std::max(width * kDisplayHeight / kDisplayWidth, 1);
  } else {
    viewport.width = std::max(height * kDisplayWidth / kDisplayHeight, 1);
    viewport.height = std::max(height, 1);
  }
  viewport.x = (width - viewport.width) / 2;
  viewport.y = (height - viewport.height) / 2;
  return viewport;
}

DisplayPoint ToDisplayPoint(const Viewport& viewport, int x, int y) {
  // Scaled in 64 bits: a large window times 640 stays far from overflow.
  const auto scale_back = [](int offset, int extent, int display_extent) {
    // Multiplying before dividing keeps the fraction: offset 1279 in an extent of 1280 gives 639.
    // Offsets left of or above the viewport are negative and clamp to 0.
    const long long pixel = static_cast<long long>(offset) * display_extent / extent;
    return static_cast<int>(std::clamp<long long>(pixel, 0, display_extent - 1));
  };
  return {scale_back(x - viewport.x, viewport.width, kDisplayWidth),
          scale_back(y - viewport.y, viewport.height, kDisplayHeight)};
}

}  // namespace hosts::sdl
