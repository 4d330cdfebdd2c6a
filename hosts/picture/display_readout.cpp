#include "hosts/picture/display_readout.h"

#include <algorithm>
#include <span>

namespace hosts::picture {

RowSpan DisplayReadout::Update(const pc::Vga& vga) {
  const RowSpan written = ReadPixels(vga);
  const pc::Vga::Shades shades = vga.ShadeTable();
  const bool recoloured = shades != shades_;
  if (!recoloured && written.empty()) return {};
  shades_ = shades;
  const RowSpan changed = recoloured ? kAllDisplayRows : written;
  constexpr auto kWidth = static_cast<std::size_t>(pc::Vga::kWidth);
  const auto first = static_cast<std::size_t>(changed.first) * kWidth;
  const auto end = static_cast<std::size_t>(changed.end) * kWidth;
  std::uint8_t* out = image_.rgb.data() + first * pc::RgbImage::kBytesPerPixel;
  for (std::size_t i = first; i < end; ++i) {
    const auto& rgb = shades_[pixels_[i]];
    *out++ = rgb[0];
    *out++ = rgb[1];
    *out++ = rgb[2];
  }
  return changed;
}

// The generation is taken before the pixels: a write that comes after it moves it on again, so
// the next look reads the pixels once more.
RowSpan DisplayReadout::ReadPixels(const pc::Vga& vga) {
  const std::uint32_t generation = vga.pixel_generation();
  if (read_ && generation == pixel_generation_) return {};
  read_ = true;
  pixel_generation_ = generation;
  vga.ReadPixels(std::span<std::uint8_t, std::size_t{pc::Vga::kWidth} * pc::Vga::kHeight>(
      fresh_pixels_.data(), fresh_pixels_.size()));
  // From the row of the first pixel that differs to that of the last.
  const auto first = std::mismatch(fresh_pixels_.begin(), fresh_pixels_.end(), pixels_.begin());
  if (first.first == fresh_pixels_.end()) return {};
  const auto last = std::mismatch(fresh_pixels_.rbegin(), fresh_pixels_.rend(), pixels_.rbegin());
  const auto row_of = [](std::ptrdiff_t index) {
    return static_cast<int>(index / pc::Vga::kWidth);
  };
  const RowSpan written{row_of(first.first - fresh_pixels_.begin()),
                        row_of(fresh_pixels_.rend() - last.first - 1) + 1};
  pixels_.swap(fresh_pixels_);
  return written;
}

}  // namespace hosts::picture
