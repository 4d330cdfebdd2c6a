/*
 * Loads, saves, crops, scales and compares 8-bit RGB images held in one tightly packed buffer, so
 * that captured pictures can be checked against expected ones. Pixels come in from a PNG file or
 * start black, and every region is in whole pixels from the top left. Crop and AreaAverage return
 * new pictures, while Blacken changes the picture in place. The comparisons take their size from
 * the first picture alone, so both must have the same dimensions before they are called. Failures
 * to parse or read come back as an empty optional.
 */
#include "tests/sdl/rgb_picture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace window_test {
namespace {

// One source pixel's share of a new pixel along one axis.
struct Share {
  int from;
  double weight;
};

// For each of `to` new pixels along an axis of `from` old ones, the old pixels it covers and
// their shares of it, which add up to 1.
std::vector<std::vector<Share>> AreaShares(int from, int to) {
  std::vector<std::vector<Share>> shares(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double start = i * step;
    const double end = (i + 1) * step;
    // The bound on `from` matters because rounding can push the last `end` slightly past the final
    // old pixel.
    for (int j = static_cast<int>(start); j < from && j < end; ++j) {
      const double covered = std::min<double>(end, j + 1) - std::max<double>(start, j);
      if (covered > 0) shares[static_cast<std::size_t>(i)].push_back({j, covered / step});
    }
  }
  return shares;
}

}  // namespace

std::optional<Region> ParseRegion(std::string_view text) {
  Region region;
  char end = 0;
  const std::string copy(text);
  // The extra %c catches trailing text: "64x48+1+2" converts four fields, "64x48+1+2z" five, and
  // only exactly four pass. The copy is there because a string_view need not end in a null, which
  // sscanf needs. Offsets may be negative, as in "64x48+-1+2".
  if (std::sscanf(copy.c_str(), "%dx%d+%d+%d%c", &region.width, &region.height, &region.x,
                  &region.y, &end) != 4 ||
      region.width <= 0 || region.height <= 0) {
    return std::nullopt;
  }
  return region;
}

RgbPicture::RgbPicture(int width, int height)
    : width_(width),
      height_(height),
      rgb_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel) {}

bool RgbPicture::Contains(const Region& region) const {
  // Subtracting the offset, already known not to be negative, avoids the overflow that adding a
  // large offset and width could cause.
  return region.x >= 0 && region.y >= 0 && region.width <= width_ - region.x &&
         region.height <= height_ - region.y;
}

RgbPicture RgbPicture::Crop(const Region& region) const {
  RgbPicture part(region.width, region.height);
  for (int y = 0; y < region.height; ++y) {
    std::copy_n(Pixel(region.x, region.y + y), region.width * kBytesPerPixel, part.Pixel(0, y));
  }
  return part;
}

RgbPicture RgbPicture::AreaAverage(int width, int height) const {
  // The shares depend on one axis only, so they are worked out once per column and row. A pixel's
  // weight is the product of the two: halving both sides gives each of four old pixels 0.5 * 0.5 =
  // 0.25.
  const std::vector<std::vector<Share>> columns = AreaShares(width_, width);
  const std::vector<std::vector<Share>> rows = AreaShares(height_, height);
  RgbPicture scaled(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum[kBytesPerPixel] = {};
      for (const Share& row : rows[static_cast<std::size_t>(y)]) {
        for (const Share& column : columns[static_cast<std::size_t>(x)]) {
          const std::uint8_t* pixel = Pixel(column.from, row.from);
          for (int c = 0; c < kBytesPerPixel; ++c) sum[c] += row.weight * column.weight * pixel[c];
        }
      }
      for (int c = 0; c < kBytesPerPixel; ++c) {
        scaled.Pixel(x, y)[c] =
            static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
      }
    }
  }
  return scaled;
}

void RgbPicture::Blacken(const Region& region) {
  const int left = std::max(region.x, 0);
  const int right = std::min(region.x + region.width, width_);
  for (int y = std::max(region.y, 0); y < std::min(region.y + region.height, height_); ++y) {
    // The end is reached from the last pixel inside, since asking for the pixel after the bottom
    // right one would index past the buffer. A region wholly to one side leaves left >= right and
    // paints nothing.
    if (left < right) std::fill(Pixel(left, y), Pixel(right - 1, y) + kBytesPerPixel, 0);
  }
}

std::optional<RgbPicture> ReadPng(const std::filesystem::path& path) {
  png_image description{};
  description.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&description, path.c_str()) == 0) return std::nullopt;
  // The size is known only after the header has been read, and the format must be chosen before
  // the pixels are, as it decides the layout written to the buffer.
  description.format = PNG_FORMAT_RGB;
  RgbPicture picture(static_cast<int>(description.width), static_cast<int>(description.height));
  const bool read = png_image_finish_read(&description, nullptr, picture.data(), 0, nullptr) != 0;
  png_image_free(&description);
  if (!read) return std::nullopt;
  return picture;
}

std::optional<std::vector<std::uint32_t>> ReadPngAsIcon(const std::filesystem::path& path) {
  png_image description{};
  description.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&description, path.c_str()) == 0) return std::nullopt;
  description.format = PNG_FORMAT_ARGB;
  std::vector<std::uint8_t> argb(PNG_IMAGE_SIZE(description));
  const bool read = png_image_finish_read(&description, nullptr, argb.data(), 0, nullptr) != 0;
  png_image_free(&description);
  if (!read) return std::nullopt;
  std::vector<std::uint32_t> icon = {description.width, description.height};
  for (std::size_t i = 0; i + 3 < argb.size(); i += 4) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(argb[at]); };
    // Shifting builds the value alike on any byte order: bytes FF 10 20 30 become 0xFF102030. The
    // widening to 32 unsigned bits comes first, so that opacity moved up 24 bits does not overflow
    // a signed int.
    icon.push_back(byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3));
  }
  return icon;
}

bool WritePng(const RgbPicture& picture, const std::filesystem::path& path) {
  png_image description{};
  description.version = PNG_IMAGE_VERSION;
  description.width = static_cast<png_uint_32>(picture.width());
  description.height = static_cast<png_uint_32>(picture.height());
  description.format = PNG_FORMAT_RGB;
  // Written and read back at once by the same test: speed over size.
  description.flags = PNG_IMAGE_FLAG_FAST;
  const bool written =
      png_image_write_to_file(&description, path.c_str(), 0, picture.data(), 0, nullptr) != 0;
  png_image_free(&description);
  return written;
}

std::size_t DifferingPixels(const RgbPicture& a, const RgbPicture& b) {
  std::size_t differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      // A pixel counts once, however many of its channels differ.
      differing +=
          !std::equal(a.Pixel(x, y), a.Pixel(x, y) + RgbPicture::kBytesPerPixel, b.Pixel(x, y));
    }
  }
  return differing;
}

double MeanDifference(const RgbPicture& a, const RgbPicture& b) {
  const std::size_t values = static_cast<std::size_t>(a.width()) *
                             static_cast<std::size_t>(a.height()) * RgbPicture::kBytesPerPixel;
  double sum = 0;
  // Bytes are promoted to int before the subtraction, so 10 - 20 is -10 and does not wrap. One
  // pure red pixel against a black one gives 255 / (255 * 3), a third.
  for (std::size_t i = 0; i < values; ++i) sum += std::abs(a.data()[i] - b.data()[i]);
  return values == 0 ? 0 : sum / (255.0 * static_cast<double>(values));
}

std::optional<Region> ContentBox(const RgbPicture& picture) {
  // The box starts inside out, so the first coloured pixel sets all four edges, and `right` still
  // at -1 means none was found. Edges are inclusive, hence the + 1: a lone pixel at 5, 7 gives
  // 1x1+5+7.
  int left = picture.width();
  int top = picture.height();
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint8_t* pixel = picture.Pixel(x, y);
      if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Region{right - left + 1, bottom - top + 1, left, top};
}

}  // namespace window_test
