/*
 * Draws the display into a window's pixels: scaled into the viewport, with black bars around it.
 * The viewport's size picks the scaler once, at construction, and Draw hands it the part of the
 * picture inside the viewport, then reports in window coordinates what it drew.
 */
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

Area WindowPicture::Draw(const pc::RgbImage& display, const PixelRows& out, const Area& area) {
  if (area.empty()) return {};
  const PixelRows inside = out.Part(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
  const Area drawn = Scale(display, inside, area);
  // Bars are painted only with the whole display; a partial draw relies on those already in `out`.
  if (area == kWholeDisplay) {
    DrawBars(out);
    return {{0, height_}, {0, width_}};
  }
  // The scaler counts from the viewport's corner: with `viewport_.y` 60, its rows 10 up to 20 are
  // window rows 70 up to 80. An empty span stays empty when shifted.
  return {{viewport_.y + drawn.rows.first, viewport_.y + drawn.rows.end},
          {viewport_.x + drawn.columns.first, viewport_.x + drawn.columns.end}};
}

Area WindowPicture::Scale(const pc::RgbImage& display, const PixelRows& inside, const Area& area) {
  if (auto* sharp = std::get_if<SharpScale>(&scale_)) return sharp->Scale(display, inside, area);
  // Shrunk, each output pixel averages several display columns: whole rows are drawn again,
  // which costs little in a window this small.
  return {std::get<AreaAverage>(scale_).Scale(display, inside, area.rows), {0, viewport_.width}};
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
