#include "hosts/picture/letterbox.h"

#include <algorithm>

#include "pc/rgb_image.h"

namespace hosts::picture {
namespace {

constexpr int kDisplayWidth = pc::RgbImage::kWidth;
constexpr int kDisplayHeight = pc::RgbImage::kHeight;

// The largest 4:3 rectangle in the area; its long side rounded to the nearest pixel.
Viewport FillingSize(int width, int height) {
  Viewport viewport;
  if (width * kDisplayHeight >= height * kDisplayWidth) {
    viewport.height = height;
    viewport.width = (2 * height * kDisplayWidth + kDisplayHeight) / (2 * kDisplayHeight);
  } else {
    viewport.width = width;
    viewport.height = (2 * width * kDisplayHeight + kDisplayWidth) / (2 * kDisplayWidth);
  }
  // A window shrunk to nothing still gets a pixel.
  viewport.width = std::max(viewport.width, 1);
  viewport.height = std::max(viewport.height, 1);
  return viewport;
}

}  // namespace

int FittingScale(int width, int height) {
  return std::max(1, std::min(width / kDisplayWidth, height / kDisplayHeight));
}

Viewport LetterboxViewport(int width, int height, Scaling scaling) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  Viewport viewport = FillingSize(width, height);
  const bool holds_the_display = width >= kDisplayWidth && height >= kDisplayHeight;
  if (scaling == Scaling::kWholeNumbers && holds_the_display) {
    const int scale = FittingScale(width, height);
    viewport.width = kDisplayWidth * scale;
    viewport.height = kDisplayHeight * scale;
  }
  viewport.x = (width - viewport.width) / 2;
  viewport.y = (height - viewport.height) / 2;
  return viewport;
}

int WholeScale(const Viewport& viewport) {
  return std::min(viewport.width / kDisplayWidth, viewport.height / kDisplayHeight);
}

DisplayPoint ToDisplayPoint(const Viewport& viewport, int x, int y) {
  // The centre of output pixel `offset` lies at display coordinate
  // (offset + 1/2) * display_extent / extent; in 64 bits, a large window times 640 stays far
  // from overflow. Points left of or above the viewport come out at 0 or below and are clamped.
  const auto scale_back = [](int offset, int extent, int display_extent) {
    const long long pixel = (2LL * offset + 1) * display_extent / (2LL * extent);
    return static_cast<int>(std::clamp<long long>(pixel, 0, display_extent - 1));
  };
  return {scale_back(x - viewport.x, viewport.width, kDisplayWidth),
          scale_back(y - viewport.y, viewport.height, kDisplayHeight)};
}

}  // namespace hosts::picture
