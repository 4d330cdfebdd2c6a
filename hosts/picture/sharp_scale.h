#pragma once

#include <cstdint>
#include <vector>

#include "hosts/picture/area.h"
#include "hosts/picture/pixel_rows.h"
#include "hosts/picture/row_span.h"
#include "pc/rgb_image.h"

namespace hosts::picture {

// Enlarges the 640x480 display the "sharp" way: to the largest whole multiple that fits, every
// display pixel a block, then smoothly (bilinear) from there to the size asked for, so only the
// blocks' edges blend and the picture stays crisp at any size. At a whole multiple it is the
// blocks alone.
class SharpScale {
 public:
  // `width` x `height`, meant to be at least the display's own size; a smaller one is scaled
  // plain bilinear, from blocks of one pixel.
  SharpScale(int width, int height);

  // The enlarged picture into `out`, of the size it was made for: the output pixels that show
  // display pixels of `area`, which it returns.
  Area Scale(const pc::RgbImage& display, const PixelRows& out, const Area& area = kWholeDisplay);

 private:
  // Weights in 1/1024ths: each blend is then off by at most 1/8 of a level, and a level
  // weighted twice stays well inside 32 bits.
  static constexpr std::uint32_t kOne = 1024;
  // Where one output pixel takes its colour along one axis: from display pixel `near`, blended
  // with `far` by `weight` (in 1/kOne; 0 when it lies inside a block).
  struct Tap {
    std::size_t near = 0;
    std::size_t far = 0;
    std::uint32_t weight = 0;

    friend bool operator==(const Tap&, const Tap&) = default;
  };
  static std::vector<Tap> Taps(int display_extent, int whole_scale, int extent);
  // The output pixels along one axis whose taps reach into display pixels `span`: one run, as
  // both of a tap's pixels move on with the output pixel.
  static Span Reaching(const std::vector<Tap>& taps, Span span);
  // Display columns `first` up to `end`.
  struct DisplayColumns {
    std::size_t first = 0;
    std::size_t end = 0;
  };
  // The display columns that output columns `columns` take their colours from.
  DisplayColumns Sources(ColumnSpan columns) const;
  // `near_level` and `far_level`, in 1/`kUnit` of a level, weighted by kOne - `weight` and
  // `weight`, rounded to the nearest level.
  template <std::uint32_t kUnit>
  static std::uint32_t Blend(std::uint32_t near_level, std::uint32_t far_level,
                             std::uint32_t weight) {
    return (near_level * (kOne - weight) + far_level * weight + kUnit / 2) / kUnit;
  }
  // Output columns `columns` of the row of a tap that blends no display rows, display row `row`
  // enlarged along its length (most rows, and at whole multiples all), into `out`, the row.
  void PlainRow(const pc::RgbImage& display, std::size_t row, ColumnSpan columns,
                std::uint32_t* out);
  // Output columns `columns` of the row that blends display rows `tap.near` and `tap.far`.
  void BlendedRow(const pc::RgbImage& display, const Tap& tap, ColumnSpan columns,
                  std::uint32_t* out);

  int width_;
  int height_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  // Working space, kept between pictures to save the allocations: one display row packed as
  // the window takes its pixels, and two display rows blended, each channel in 1/kOne of a
  // level, a display row's reds, then its greens, then its blues.
  std::vector<std::uint32_t> packed_row_;
  std::vector<std::uint32_t> blended_row_;
};

}  // namespace hosts::picture
