/*
 * Turns the emulated display's three-byte pixels into the page's four-byte ones, and makes the
 * pointer's arrow as a separate image. A frame is built in a spare buffer and swapped in only if
 * it differs from the one kept.
 */
#include "hosts/web/frame.h"

#include <cstddef>

#include "hosts/picture/pointer_sprite.h"

namespace hosts::web {
namespace {

constexpr std::uint8_t kOpaque = 255;

// The arrow is drawn in greys only, so a pure red background marks the see-through pixels.
constexpr std::uint8_t kKeyRed = 255;

// Pixel (2, 1) of a 640-pixel-wide image is at (640 + 2) * 3 = 1926.
std::size_t RgbOffset(int x, int y) {
  return static_cast<std::size_t>((y * pc::RgbImage::kWidth + x) * pc::RgbImage::kBytesPerPixel);
}

}  // namespace

bool CanvasFrame::Compose(const pc::RgbImage& display) {
  const std::size_t pixels = display.rgb.size() / pc::RgbImage::kBytesPerPixel;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::size_t from = i * pc::RgbImage::kBytesPerPixel;
    const std::size_t to = i * kBytesPerPixel;
    next_[to] = display.rgb[from];
    next_[to + 1] = display.rgb[from + 1];
    next_[to + 2] = display.rgb[from + 2];
    next_[to + 3] = kOpaque;
  }
  // The first frame counts as changed even if it is black: rgba_ starts with alpha 0, and composed
  // pixels have 255.
  if (next_ == rgba_) return false;
  rgba_.swap(next_);
  return true;
}

std::vector<std::uint8_t> PointerSpriteRgba() {
  pc::RgbImage keyed;
  for (std::size_t i = 0; i < keyed.rgb.size(); i += pc::RgbImage::kBytesPerPixel) {
    keyed.rgb[i] = kKeyRed;
  }
  // Drawn at the origin, so sprite and image coordinates agree in the loops below.
  picture::DrawPointer(keyed, 0, 0);
  std::vector<std::uint8_t> sprite;
  sprite.reserve(static_cast<std::size_t>(picture::kPointerWidth * picture::kPointerHeight *
                                          CanvasFrame::kBytesPerPixel));
  for (int y = 0; y < picture::kPointerHeight; ++y) {
    for (int x = 0; x < picture::kPointerWidth; ++x) {
      const std::size_t at = RgbOffset(x, y);
      const std::uint8_t red = keyed.rgb[at];
      const std::uint8_t green = keyed.rgb[at + 1];
      // Red alone would not do: a white arrow pixel has red 255 too, but its green is also 255.
      const bool see_through = red == kKeyRed && green == 0;
      sprite.insert(sprite.end(),
                    {red, green, keyed.rgb[at + 2], see_through ? std::uint8_t{0} : kOpaque});
    }
  }
  return sprite;
}

}  // namespace hosts::web
