#pragma once

#include <variant>

#include "hosts/picture/area.h"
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

  // The picture into `out`, which is `width()` x `height()`: the pixels that show display
  // pixels of `area`, which it returns, and for the whole display the whole picture, bars and
  // all.
  Area Draw(const pc::RgbImage& display, const PixelRows& out, const Area& area = kWholeDisplay);

 private:
  // The display's pixels of `area` scaled into `inside`, the viewport's part of the picture.
  Area Scale(const pc::RgbImage& display, const PixelRows& inside, const Area& area);
  void DrawBars(const PixelRows& out) const;

  int width_;
  int height_;
  Viewport viewport_;
  std::variant<SharpScale, AreaAverage> scale_;
};

}  // namespace hosts::picture
