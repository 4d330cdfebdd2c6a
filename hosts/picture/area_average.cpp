#include "hosts/picture/area_average.h"

#include <algorithm>

namespace hosts::picture {
namespace {

constexpr std::size_t kChannels = pc::RgbImage::kBytesPerPixel;

}  // namespace

AreaAverage::AreaAverage(int width, int height)
    : width_(width),
      height_(height),
      columns_(Shares(pc::RgbImage::kWidth, width)),
      rows_(Shares(pc::RgbImage::kHeight, height)),
      row_sums_(pc::RgbImage::kHeight * static_cast<std::size_t>(width) * kChannels),
      totals_(static_cast<std::size_t>(width) * kChannels) {}

// Measured in 1/extent of a display pixel, output pixel i covers [i * display_extent,
// (i + 1) * display_extent) and display pixel s covers [s * extent, (s + 1) * extent): the
// overlaps are whole numbers and each output pixel's add up to display_extent.
AreaAverage::Axis AreaAverage::Shares(int display_extent, int extent) {
  Axis axis;
  axis.first_share.reserve(static_cast<std::size_t>(extent) + 1);
  for (int i = 0; i < extent; ++i) {
    axis.first_share.push_back(axis.shares.size());
    const int begin = i * display_extent;
    const int end = begin + display_extent;
    for (int source = begin / extent; source * extent < end; ++source) {
      const int overlap = std::min(end, (source + 1) * extent) - std::max(begin, source * extent);
      axis.shares.push_back(
          {static_cast<std::size_t>(source), static_cast<std::uint32_t>(overlap)});
    }
  }
  axis.first_share.push_back(axis.shares.size());
  return axis;
}

std::size_t AreaAverage::FirstSource(int y) const {
  return rows_.shares[rows_.first_share[static_cast<std::size_t>(y)]].source;
}

std::size_t AreaAverage::LastSource(int y) const {
  return rows_.shares[rows_.first_share[static_cast<std::size_t>(y) + 1] - 1].source;
}

RowSpan AreaAverage::Scale(const pc::RgbImage& display, const PixelRows& out, RowSpan rows) {
  // The output rows whose shares reach into `rows`: one run, as the shares move down with them.
  int first = 0;
  while (first < height_ && LastSource(first) < static_cast<std::size_t>(rows.first)) ++first;
  int end = first;
  while (end < height_ && FirstSource(end) < static_cast<std::size_t>(rows.end)) ++end;
  if (first == end) return {};
  constexpr std::size_t kDisplayWidth = pc::RgbImage::kWidth;
  constexpr std::size_t kDisplayHeight = pc::RgbImage::kHeight;
  const auto width = static_cast<std::size_t>(width_);
  const std::size_t row_length = width * kChannels;
  // Along the rows first: each display row those output rows cover becomes `width_` sums, each
  // up to 255 * 640.
  for (std::size_t y = FirstSource(first); y <= LastSource(end - 1); ++y) {
    const std::uint8_t* in = display.rgb.data() + y * kDisplayWidth * kChannels;
    std::uint32_t* sums = row_sums_.data() + y * row_length;
    for (std::size_t x = 0; x < width; ++x) {
      std::uint32_t red = 0;
      std::uint32_t green = 0;
      std::uint32_t blue = 0;
      for (std::size_t s = columns_.first_share[x]; s < columns_.first_share[x + 1]; ++s) {
        const Share share = columns_.shares[s];
        const std::uint8_t* pixel = in + share.source * kChannels;
        red += pixel[0] * share.weight;
        green += pixel[1] * share.weight;
        blue += pixel[2] * share.weight;
      }
      sums[x * kChannels] = red;
      sums[x * kChannels + 1] = green;
      sums[x * kChannels + 2] = blue;
    }
  }
  // Then down the columns: totals up to 255 * 640 * 480, well inside 32 bits, divided by the
  // whole area with rounding to the nearest.
  constexpr auto kArea = static_cast<std::uint32_t>(kDisplayWidth * kDisplayHeight);
  const auto level = [](std::uint32_t total) { return (total + kArea / 2) / kArea; };
  for (int y = first; y < end; ++y) {
    std::fill(totals_.begin(), totals_.end(), 0u);
    const auto output_row = static_cast<std::size_t>(y);
    for (std::size_t s = rows_.first_share[output_row]; s < rows_.first_share[output_row + 1];
         ++s) {
      const Share share = rows_.shares[s];
      const std::uint32_t* sums = row_sums_.data() + share.source * row_length;
      for (std::size_t i = 0; i < row_length; ++i) totals_[i] += sums[i] * share.weight;
    }
    std::uint32_t* row = out.row(y);
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t* total = totals_.data() + x * kChannels;
      row[x] = PackPixel(level(total[0]), level(total[1]), level(total[2]));
    }
  }
  return {first, end};
}

}  // namespace hosts::picture
