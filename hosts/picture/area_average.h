#pragma once

#include <cstdint>
#include <vector>

#include "hosts/picture/pixel_rows.h"
#include "hosts/picture/row_span.h"
#include "pc/rgb_image.h"

namespace hosts::picture {

// Shrinks the 640x480 display to a smaller picture by area averaging: each output pixel is the
// mean colour of the part of the display it covers, so every display row and column, however
// thin (a stroke of a letter), shows in the result instead of being skipped.
class AreaAverage {
 public:
  // `width` x `height`, each from 1 up to the display's own size.
  AreaAverage(int width, int height);

  // The display shrunk into `out`, of the size it was made for: the output rows that show
  // display rows `rows`, which it returns.
  RowSpan Scale(const pc::RgbImage& display, const PixelRows& out, RowSpan rows = kAllDisplayRows);

 private:
  // One display pixel's share of an output pixel along one axis, in units where the whole
  // output pixel is the display's extent along that axis.
  struct Share {
    std::size_t source = 0;
    std::uint32_t weight = 0;
  };
  // For each output pixel along one axis, the display pixels it covers.
  struct Axis {
    std::vector<Share> shares;
    // One more than output pixels: output i's shares run from [i] up to [i + 1].
    std::vector<std::size_t> first_share;
  };
  static Axis Shares(int display_extent, int extent);
  // The first and the last display row output row `y` covers.
  std::size_t FirstSource(int y) const;
  std::size_t LastSource(int y) const;

  int width_;
  int height_;
  Axis columns_;
  Axis rows_;
  // Working space, kept from one shrink to the next since a window shrinks every frame: each
  // display row's sums along it, and one output row's totals down the columns.
  std::vector<std::uint32_t> row_sums_;
  std::vector<std::uint32_t> totals_;
};

}  // namespace hosts::picture
