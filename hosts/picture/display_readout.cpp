/*
 * Keeps the adapter's pixel values and colours from the last look and turns them into an RGB
 * picture, reporting which part changed. Update fetches pixel values through ReadPixels, then has
 * Recoloured compare the colours, and rewrites the picture only inside the two areas joined. That
 * order matters, as Recoloured looks for values in the pixels just read.
 */
#include "hosts/picture/display_readout.h"

#include <algorithm>
#include <span>

namespace hosts::picture {

Area DisplayReadout::Update(const pc::Vga& vga) {
  // Taken before ReadPixels sets `read_`. A first look covers the whole display even if ReadPixels
  // finds no difference from the zeros `pixels_` starts with, since `image_` is not filled yet.
  const bool first_look = !read_;
  const Area written{ReadPixels(vga), kAllDisplayColumns};
  const pc::Vga::Shades shades = vga.ShadeTable();
  const Area changed = first_look ? kWholeDisplay : written.Covering(Recoloured(shades));
  shades_ = shades;
  constexpr auto kWidth = static_cast<std::size_t>(pc::Vga::kWidth);
  for (int y = changed.rows.first; y < changed.rows.end; ++y) {
    const std::size_t row_start = static_cast<std::size_t>(y) * kWidth;
    const std::size_t first = row_start + static_cast<std::size_t>(changed.columns.first);
    const std::size_t end = row_start + static_cast<std::size_t>(changed.columns.end);
    std::uint8_t* out = image_.rgb.data() + first * pc::RgbImage::kBytesPerPixel;
    for (std::size_t i = first; i < end; ++i) {
      const auto& rgb = shades_[pixels_[i]];
      *out++ = rgb[0];
      *out++ = rgb[1];
      *out++ = rgb[2];
    }
  }
  return changed;
}

Area DisplayReadout::Recoloured(const pc::Vga::Shades& shades) {
  if (shades == shades_) return {};
  if (!values_located_) LocateValues();
  Area where;
  for (std::size_t value = 0; value < shades.size(); ++value) {
    // A value that no pixel has keeps an empty area, so its new colour adds nothing.
    if (shades[value] != shades_[value]) where = where.Covering(value_areas_[value]);
  }
  return where;
}

void DisplayReadout::LocateValues() {
  value_areas_.fill({});
  const std::uint8_t* pixel = pixels_.data();
  for (int y = 0; y < pc::Vga::kHeight; ++y) {
    for (int x = 0; x < pc::Vga::kWidth; ++x) {
      Area& where = value_areas_[*pixel++];
      where = where.Covering({{y, y + 1}, {x, x + 1}});
    }
  }
  values_located_ = true;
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
  // The reverse position is turned back into a forward index: if only pixel 1300 differs, both
  // ends give 1300 / 640 = 2, and the span is rows 2 up to 3.
  const RowSpan written{row_of(first.first - fresh_pixels_.begin()),
                        row_of(fresh_pixels_.rend() - last.first - 1) + 1};
  // The old pixels become the buffer for the next read, and the areas found in them no longer
  // hold.
  pixels_.swap(fresh_pixels_);
  values_located_ = false;
  return written;
}

}  // namespace hosts::picture
