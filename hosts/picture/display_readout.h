#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/picture/area.h"
#include "hosts/picture/row_span.h"
#include "pc/rgb_image.h"
#include "pc/vga.h"

namespace hosts::picture {

// The display as last read out of the adapter: the value of every pixel, the colour each value
// shows, and the picture they make. Video memory is read again only after the program wrote to
// it, and when only colours change (the victory screen's cycling DAC) only the part of the
// display where the values of those colours lie is looked up again, so a still screen costs
// next to nothing.
class DisplayReadout {
 public:
  // Looks at the adapter again; the part of the display whose colours changed: none, the rows
  // the program wrote to, where the values whose colours changed lie, or, the first time, all.
  Area Update(const pc::Vga& vga);

  const pc::RgbImage& image() const { return image_; }

 private:
  RowSpan ReadPixels(const pc::Vga& vga);
  // Where the values whose colours differ between `shades_` and `shades` lie.
  Area Recoloured(const pc::Vga::Shades& shades);
  // For each value, the smallest part of the display that holds all its pixels.
  void LocateValues();

  bool read_ = false;
  std::uint32_t pixel_generation_ = 0;
  std::vector<std::uint8_t> pixels_ =
      std::vector<std::uint8_t>(std::size_t{pc::Vga::kWidth} * pc::Vga::kHeight);
  std::vector<std::uint8_t> fresh_pixels_ = pixels_;
  pc::Vga::Shades shades_{};
  // Where each value lies in `pixels_`; found only when colours change, as the pixels read for
  // a screen being drawn mostly change again before any colour does.
  std::array<Area, pc::Vga::kDacEntries> value_areas_{};
  bool values_located_ = false;
  pc::RgbImage image_;
};

}  // namespace hosts::picture
