#pragma once

#include <cstdint>
#include <vector>

#include "hosts/picture/row_span.h"
#include "pc/rgb_image.h"
#include "pc/vga.h"

namespace hosts::picture {

// The display as last read out of the adapter: the value of every pixel, the colour each value
// shows, and the picture they make. Video memory is read again only after the program wrote to
// it, so a screen whose colours alone change (the victory screen's cycling DAC) costs one table
// lookup a pixel per change, and a still screen next to nothing.
class DisplayReadout {
 public:
  // Looks at the adapter again; the display rows whose colours changed: none, those the
  // program wrote to, or all of them when the colours themselves changed.
  RowSpan Update(const pc::Vga& vga);

  const pc::RgbImage& image() const { return image_; }

 private:
  RowSpan ReadPixels(const pc::Vga& vga);

  bool read_ = false;
  std::uint32_t pixel_generation_ = 0;
  std::vector<std::uint8_t> pixels_ =
      std::vector<std::uint8_t>(std::size_t{pc::Vga::kWidth} * pc::Vga::kHeight);
  std::vector<std::uint8_t> fresh_pixels_ = pixels_;
  pc::Vga::Shades shades_{};
  pc::RgbImage image_;
};

}  // namespace hosts::picture
