#include "hosts/picture/sharp_scale.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "hosts/picture/letterbox.h"

namespace hosts::picture {
namespace {

constexpr std::size_t kChannels = pc::RgbImage::kBytesPerPixel;
// No display row: the enlarged lines are made afresh for each picture.
constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();

// The blocks' size: the largest whole multiple of the display that fits. A size smaller than
// the display is not what this scaling is for; it gets blocks of one pixel, plain bilinear,
// rather than a division by nothing.
int BlockSize(int width, int height) { return std::max(1, WholeScale({0, 0, width, height})); }

}  // namespace

SharpScale::SharpScale(int width, int height)
    : width_(width),
      height_(height),
      columns_(Taps(pc::RgbImage::kWidth, BlockSize(width, height), width)),
      rows_(Taps(pc::RgbImage::kHeight, BlockSize(width, height), height)) {
  for (auto& line : lines_) line.resize(static_cast<std::size_t>(width) * kChannels);
}

// Along the picture of whole blocks, `blocks` = display_extent * whole_scale pixels long, block
// pixel j has its centre at j + 1/2 and output pixel i at (i + 1/2) * blocks / extent. Bilinear
// filtering blends the two block pixels whose centres lie either side of i's, by how far i's
// lies past the first: ((2i + 1) * blocks - extent) / (2 * extent) pixels past block pixel 0's
// centre, whose numerator is `position`. Before the first centre and past the last, the edge
// pixel is taken as it is.
std::vector<SharpScale::Tap> SharpScale::Taps(int display_extent, int whole_scale, int extent) {
  const long long blocks = static_cast<long long>(display_extent) * whole_scale;
  const long long twice_extent = 2LL * extent;
  std::vector<Tap> taps(static_cast<std::size_t>(extent));
  for (int i = 0; i < extent; ++i) {
    const long long position = (2LL * i + 1) * blocks - extent;
    const long long pixel = std::clamp(position / twice_extent, 0LL, blocks - 1);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.near = static_cast<std::size_t>(pixel / whole_scale);
    tap.far = static_cast<std::size_t>(std::min(pixel + 1, blocks - 1) / whole_scale);
    if (position > 0 && tap.far != tap.near) {
      tap.weight =
          static_cast<std::uint32_t>(((position % twice_extent) * kOne + extent) / twice_extent);
    }
    // Inside a block, or past the picture's edge, nothing is blended; the far pixel is then the
    // near one, so that rows taking the same colours compare equal.
    if (tap.weight == 0) tap.far = tap.near;
  }
  return taps;
}

const std::vector<std::uint32_t>& SharpScale::Line(const pc::RgbImage& display, std::size_t row) {
  const std::size_t place = row % 2;
  std::vector<std::uint32_t>& line = lines_[place];
  if (line_rows_[place] == row) return line;
  line_rows_[place] = row;
  const std::uint8_t* in = display.rgb.data() + row * pc::RgbImage::kWidth * kChannels;
  std::uint32_t* out = line.data();
  for (const Tap& tap : columns_) {
    const std::uint8_t* near = in + tap.near * kChannels;
    const std::uint8_t* far = in + tap.far * kChannels;
    // Most taps lie inside a block, and at whole multiples all do.
    if (tap.weight == 0) {
      for (std::size_t c = 0; c < kChannels; ++c) *out++ = near[c] * kOne;
      continue;
    }
    for (std::size_t c = 0; c < kChannels; ++c) {
      *out++ = near[c] * (kOne - tap.weight) + far[c] * tap.weight;
    }
  }
  return line;
}

RowSpan SharpScale::Scale(const pc::RgbImage& display, const PixelRows& out, RowSpan rows) {
  line_rows_.fill(kNoRow);
  // The output rows whose taps reach into `rows`: one run, as both of a tap's rows move down
  // with the output row.
  const auto first_tap = std::partition_point(rows_.begin(), rows_.end(), [&](const Tap& tap) {
    return tap.far < static_cast<std::size_t>(rows.first);
  });
  const auto end_tap = std::partition_point(first_tap, rows_.end(), [&](const Tap& tap) {
    return tap.near < static_cast<std::size_t>(rows.end);
  });
  const auto first = static_cast<int>(first_tap - rows_.begin());
  const auto end = static_cast<int>(end_tap - rows_.begin());
  const auto width = static_cast<std::size_t>(width_);
  for (int y = first; y < end; ++y) {
    const Tap& tap = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* row = out.row(y);
    // Rows inside one block repeat the row above.
    if (y > first && tap == rows_[static_cast<std::size_t>(y) - 1]) {
      std::memcpy(row, out.row(y - 1), width * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* near = Line(display, tap.near).data();
    if (tap.weight == 0) {
      const auto level = [](std::uint32_t line_level) { return (line_level + kOne / 2) / kOne; };
      for (std::size_t x = 0; x < width; ++x, near += kChannels) {
        row[x] = PackPixel(level(near[0]), level(near[1]), level(near[2]));
      }
      continue;
    }
    const std::uint32_t* far = Line(display, tap.far).data();
    // Each channel in 1/kOne^2 of a level, rounded to the nearest level.
    const auto blend = [&tap](std::uint32_t near_level, std::uint32_t far_level) {
      return (near_level * (kOne - tap.weight) + far_level * tap.weight + kOne * kOne / 2) /
             (kOne * kOne);
    };
    for (std::size_t x = 0; x < width; ++x, near += kChannels, far += kChannels) {
      row[x] = PackPixel(blend(near[0], far[0]), blend(near[1], far[1]), blend(near[2], far[2]));
    }
  }
  return {first, end};
}

}  // namespace hosts::picture
