#pragma once

#include <variant>

#include "hosts/picture/area_average.h"
#include "hosts/picture/letterbox.h"
#include "hosts/picture/pixel_rows.h"
#include "hosts/picture/row_span.h"
#include "hosts/picture/sharp_scale.h"
#include "pc/rgb_image.h"

namespace hosts::picture {

// The window's whole picture: the display scaled into the viewport, sharply when it is at
// least the display's size and by area averaging when smaller, with black bars around it.
class WindowPicture {
 public:
  // A picture of `width` x `height` with the display at `viewport`, which lies inside it.
  WindowPicture(int width, int height, const Viewport& viewport);

  int width() const { return width_; }
  int height() const { return height_; }

  // The picture into `out`, which is `width()` x `height()`: the rows that show display rows
  // `rows`, which it returns, and for all of them the whole picture, bars and all.
  RowSpan Draw(const pc::RgbImage& display, const PixelRows& out, RowSpan rows = kAllDisplayRows);

 private:
  void DrawBars(const PixelRows& out) const;

  int width_;
  int height_;
  Viewport viewport_;
  std::variant<SharpScale, AreaAverage> scale_;
};

}  // namespace hosts::picture
