#include "hosts/picture/window_picture.h"

#include <algorithm>

namespace hosts::picture {
namespace {

constexpr std::uint32_t kBlack = 0;

std::variant<SharpScale, AreaAverage> ScaleFor(const Viewport& viewport) {
  if (WholeScale(viewport) == 0) return AreaAverage(viewport.width, viewport.height);
  return SharpScale(viewport.width, viewport.height);
}

}  // namespace

WindowPicture::WindowPicture(int width, int height, const Viewport& viewport)
    : width_(width), height_(height), viewport_(viewport), scale_(ScaleFor(viewport)) {}

RowSpan WindowPicture::Draw(const pc::RgbImage& display, const PixelRows& out, RowSpan rows) {
  const PixelRows inside = out.Part(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
  const RowSpan drawn =
      std::visit([&](auto& scale) { return scale.Scale(display, inside, rows); }, scale_);
  if (rows == kAllDisplayRows) {
    DrawBars(out);
    return {0, height_};
  }
  return {viewport_.y + drawn.first, viewport_.y + drawn.end};
}

void WindowPicture::DrawBars(const PixelRows& out) const {
  const int right = viewport_.x + viewport_.width;
  const int bottom = viewport_.y + viewport_.height;
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = out.row(y);
    if (y < viewport_.y || y >= bottom) {
      std::fill(row, row + width_, kBlack);
      continue;
    }
    std::fill(row, row + viewport_.x, kBlack);
    std::fill(row + right, row + width_, kBlack);
  }
}

}  // namespace hosts::picture
