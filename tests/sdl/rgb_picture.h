#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace window_test {

// A rectangle of a picture, written as "WxH+X+Y".
struct Region {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};
std::optional<Region> ParseRegion(std::string_view text);

// A picture of any size, three bytes (red, green, blue) a pixel, rows top to bottom.
class RgbPicture {
 public:
  static constexpr int kBytesPerPixel = 3;

  // Black.
  RgbPicture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint8_t* Pixel(int x, int y) { return &rgb_[Offset(x, y)]; }
  const std::uint8_t* Pixel(int x, int y) const { return &rgb_[Offset(x, y)]; }
  std::uint8_t* data() { return rgb_.data(); }
  const std::uint8_t* data() const { return rgb_.data(); }

  bool Contains(const Region& region) const;
  // `region`, which the picture must contain.
  RgbPicture Crop(const Region& region) const;
  // The picture at `width` x `height`, each new pixel the average of the area of the old ones it
  // covers, parts of pixels counted by their part: the reduction (or enlargement) that keeps
  // every line's weight.
  RgbPicture AreaAverage(int width, int height) const;
  // Paints the part of `region` inside the picture black.
  void Blacken(const Region& region);

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           kBytesPerPixel;
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> rgb_;
};

// Reads an 8-bit RGB PNG file, or writes one. Nothing, or false, when that fails.
std::optional<RgbPicture> ReadPng(const std::filesystem::path& path);
bool WritePng(const RgbPicture& picture, const std::filesystem::path& path);

// A PNG file's pixels with their opacity, as an X window's icon property holds them: width,
// height, then 0xAARRGGBB a pixel, rows top to bottom. Nothing when it cannot be read.
std::optional<std::vector<std::uint32_t>> ReadPngAsIcon(const std::filesystem::path& path);

// How many pixels of two pictures of the same size differ.
std::size_t DifferingPixels(const RgbPicture& a, const RgbPicture& b);
// The mean over every channel of every pixel of two pictures of the same size of how much they
// differ, from 0 (the same) to 1 (black against white).
double MeanDifference(const RgbPicture& a, const RgbPicture& b);
// The smallest region that holds every pixel that is not black; nothing when all are.
std::optional<Region> ContentBox(const RgbPicture& picture);

}  // namespace window_test
