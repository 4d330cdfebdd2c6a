#include "platform/hosts/web/frame.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace hosts::web {
namespace {

// The arrow the driver shows, tip at the top-left corner: '#' black outline, 'o' white body,
// '.' the screen showing through.
constexpr std::array<std::string_view, 17> kArrow = {
    "#...........",  //
    "##..........",  //
    "#o#.........",  //
    "#oo#........",  //
    "#ooo#.......",  //
    "#oooo#......",  //
    "#ooooo#.....",  //
    "#oooooo#....",  //
    "#ooooooo#...",  //
    "#oooooooo#..",  //
    "#ooooo#####.",  //
    "#oo#oo#.....",  //
    "#o#.#oo#....",  //
    "##..#oo#....",  //
    "#....#oo#...",  //
    ".....#oo#...",  //
    "......##....",  //
};

constexpr std::uint8_t kOpaque = 255;

}  // namespace

bool CanvasFrame::Compose(const pc::RgbImage& display, Pointer pointer) {
  const std::size_t pixels = display.rgb.size() / pc::RgbImage::kBytesPerPixel;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::size_t from = i * pc::RgbImage::kBytesPerPixel;
    const std::size_t to = i * kBytesPerPixel;
    next_[to] = display.rgb[from];
    next_[to + 1] = display.rgb[from + 1];
    next_[to + 2] = display.rgb[from + 2];
    next_[to + 3] = kOpaque;
  }
  if (pointer.shown) DrawPointer(pointer);
  if (next_ == rgba_) return false;
  rgba_.swap(next_);
  return true;
}

void CanvasFrame::DrawPointer(Pointer pointer) {
  for (std::size_t row = 0; row < kArrow.size(); ++row) {
    for (std::size_t column = 0; column < kArrow[row].size(); ++column) {
      const char cell = kArrow[row][column];
      if (cell == '.') continue;
      SetPixel(pointer.x + static_cast<int>(column), pointer.y + static_cast<int>(row),
               cell == 'o' ? 255 : 0);
    }
  }
}

void CanvasFrame::SetPixel(int x, int y, std::uint8_t level) {
  if (x < 0 || y < 0 || x >= pc::RgbImage::kWidth || y >= pc::RgbImage::kHeight) return;
  const std::size_t at = static_cast<std::size_t>((y * pc::RgbImage::kWidth + x) * kBytesPerPixel);
  next_[at] = level;
  next_[at + 1] = level;
  next_[at + 2] = level;
}

}  // namespace hosts::web
