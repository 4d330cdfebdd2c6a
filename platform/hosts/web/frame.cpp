/*
 * Turns the display's RGB picture into the canvas's RGBA bytes and reports whether they changed.
 */
#include "platform/hosts/web/frame.h"

#include <cstddef>

#include "platform/hosts/pointer/pointer_sprite.h"

namespace hosts::web {
namespace {

constexpr std::uint8_t kOpaque = 255;

}  // namespace

// `display` is a copy, so the arrow never marks the caller's picture.
bool CanvasFrame::Compose(pc::RgbImage display, Pointer pointer) {
  if (pointer.shown) pointer::DrawPointer(display, pointer.x, pointer.y);
  const std::size_t pixels = display.rgb.size() / pc::RgbImage::kBytesPerPixel;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::size_t from = i * pc::RgbImage::kBytesPerPixel;
    const std::size_t to = i * kBytesPerPixel;
    next_[to] = display.rgb[from];
    next_[to + 1] = display.rgb[from + 1];
    next_[to + 2] = display.rgb[from + 2];
    next_[to + 3] = kOpaque;
  }
  // The first frame always differs, because `rgba_` starts with alpha 0 and every composed pixel
  // has 255.
  if (next_ == rgba_) return false;
  rgba_.swap(next_);
  return true;
}

}  // namespace hosts::web
