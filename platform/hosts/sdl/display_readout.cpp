#include "platform/hosts/sdl/display_readout.h"

#include <span>

namespace hosts::sdl {

bool DisplayReadout::Update(const pc::Vga& vga) {
  const bool pixels_changed = ReadPixels(vga);
  const pc::Vga::Shades shades = vga.ShadeTable();
  if (!pixels_changed && shades == shades_) return false;
  shades_ = shades;
  std::uint8_t* out = image_.rgb.data();
  for (const std::uint8_t value : pixels_) {
    const auto& rgb = shades_[value];
    *out++ = rgb[0];
    *out++ = rgb[1];
    *out++ = rgb[2];
  }
  return true;
}

// The generation is taken before the pixels: a write that comes after it moves it on again, so
// the next look reads the pixels once more.
bool DisplayReadout::ReadPixels(const pc::Vga& vga) {
  const std::uint32_t generation = vga.pixel_generation();
  if (read_ && generation == pixel_generation_) return false;
  read_ = true;
  pixel_generation_ = generation;
  vga.ReadPixels(std::span<std::uint8_t, std::size_t{pc::Vga::kWidth} * pc::Vga::kHeight>(
      fresh_pixels_.data(), fresh_pixels_.size()));
  if (fresh_pixels_ == pixels_) return false;
  pixels_.swap(fresh_pixels_);
  return true;
}

}  // namespace hosts::sdl
