#include "hosts/picture/sharp_scale.h"

#include <algorithm>
#include <cstring>

#include "hosts/picture/letterbox.h"

namespace hosts::picture {
namespace {

constexpr std::size_t kChannels = pc::RgbImage::kBytesPerPixel;
constexpr std::size_t kDisplayWidth = pc::RgbImage::kWidth;

// The blocks' size: the largest whole multiple of the display that fits. A size smaller than
// the display is not what this scaling is for; it gets blocks of one pixel, plain bilinear,
// rather than a division by nothing.
int BlockSize(int width, int height) { return std::max(1, WholeScale({0, 0, width, height})); }

}  // namespace

SharpScale::SharpScale(int width, int height)
    : width_(width),
      height_(height),
      columns_(Taps(pc::RgbImage::kWidth, BlockSize(width, height), width)),
      rows_(Taps(pc::RgbImage::kHeight, BlockSize(width, height), height)),
      packed_row_(kDisplayWidth),
      blended_row_(kDisplayWidth * kChannels) {}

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

// From the first column's near pixel to the last one's far pixel: both only move on along the
// row.
SharpScale::DisplayColumns SharpScale::Sources(ColumnSpan columns) const {
  return {columns_[static_cast<std::size_t>(columns.first)].near,
          columns_[static_cast<std::size_t>(columns.end) - 1].far + 1};
}

void SharpScale::PlainRow(const pc::RgbImage& display, std::size_t row, ColumnSpan columns,
                          std::uint32_t* out) {
  const std::uint8_t* in = display.rgb.data() + row * kDisplayWidth * kChannels;
  const DisplayColumns sources = Sources(columns);
  for (std::size_t x = sources.first; x < sources.end; ++x) {
    const std::uint8_t* pixel = in + x * kChannels;
    packed_row_[x] = PackPixel(pixel[0], pixel[1], pixel[2]);
  }
  out += columns.first;
  for (auto column = columns_.begin() + columns.first; column != columns_.begin() + columns.end;
       ++column) {
    // Inside a block the display pixel is shown as it is, and so it is beside a pixel of its
    // own colour: the victory screen is mostly areas of one colour.
    if (column->weight == 0 || packed_row_[column->near] == packed_row_[column->far]) {
      *out++ = packed_row_[column->near];
      continue;
    }
    const std::uint8_t* near = in + column->near * kChannels;
    const std::uint8_t* far = in + column->far * kChannels;
    const auto blend = [&column](std::uint32_t near_level, std::uint32_t far_level) {
      return Blend<kOne>(near_level, far_level, column->weight);
    };
    *out++ = PackPixel(blend(near[0], far[0]), blend(near[1], far[1]), blend(near[2], far[2]));
  }
}

// A pixel blended across both axes is the sum of its four display pixels' levels, each weighted
// by its column's and its row's weight, rounded to the nearest level once. The sum is the same
// in whichever order the axes are blended; the two display rows are blended first, so that
// only the display's 640 pixels are blended down the rows and the rest along the output row.
void SharpScale::BlendedRow(const pc::RgbImage& display, const Tap& tap, ColumnSpan columns,
                            std::uint32_t* out) {
  const DisplayColumns sources = Sources(columns);
  const std::uint8_t* near = display.rgb.data() + tap.near * kDisplayWidth * kChannels;
  const std::uint8_t* far = display.rgb.data() + tap.far * kDisplayWidth * kChannels;
  // Two rows alike, as the black above and below a picture, blend into themselves.
  if (std::memcmp(near + sources.first * kChannels, far + sources.first * kChannels,
                  (sources.end - sources.first) * kChannels) == 0) {
    PlainRow(display, tap.near, columns, out);
    return;
  }
  std::uint32_t* red = blended_row_.data();
  std::uint32_t* green = red + kDisplayWidth;
  std::uint32_t* blue = green + kDisplayWidth;
  // A column inside a block weighs kOne: its colour is the sum rounded kOne times smaller, the
  // same for every output column of the block.
  const auto level = [](std::uint32_t sum) { return (sum + kOne / 2) / kOne; };
  for (std::size_t x = sources.first; x < sources.end; ++x) {
    const std::size_t i = x * kChannels;
    red[x] = near[i] * (kOne - tap.weight) + far[i] * tap.weight;
    green[x] = near[i + 1] * (kOne - tap.weight) + far[i + 1] * tap.weight;
    blue[x] = near[i + 2] * (kOne - tap.weight) + far[i + 2] * tap.weight;
    packed_row_[x] = PackPixel(level(red[x]), level(green[x]), level(blue[x]));
  }
  out += columns.first;
  for (auto column = columns_.begin() + columns.first; column != columns_.begin() + columns.end;
       ++column) {
    if (column->weight == 0) {
      *out++ = packed_row_[column->near];
      continue;
    }
    // Between equal sums the blend gives the sum rounded as above, so equals need no test.
    const auto blend = [&column](const std::uint32_t* levels) {
      return Blend<kOne * kOne>(levels[column->near], levels[column->far], column->weight);
    };
    *out++ = PackPixel(blend(red), blend(green), blend(blue));
  }
}

Span SharpScale::Reaching(const std::vector<Tap>& taps, Span span) {
  const auto first = std::partition_point(taps.begin(), taps.end(), [&](const Tap& tap) {
    return tap.far < static_cast<std::size_t>(span.first);
  });
  const auto end = std::partition_point(first, taps.end(), [&](const Tap& tap) {
    return tap.near < static_cast<std::size_t>(span.end);
  });
  return {static_cast<int>(first - taps.begin()), static_cast<int>(end - taps.begin())};
}

Area SharpScale::Scale(const pc::RgbImage& display, const PixelRows& out, const Area& area) {
  // Smaller than the display, some display pixels reach no output pixel at all.
  const RowSpan rows = Reaching(rows_, area.rows);
  const ColumnSpan columns = Reaching(columns_, area.columns);
  if (area.empty() || rows.empty() || columns.empty()) return {};
  const auto width = static_cast<std::size_t>(columns.end - columns.first);
  for (int y = rows.first; y < rows.end; ++y) {
    const Tap& tap = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* row = out.row(y);
    // Rows inside one block repeat the row above.
    if (y > rows.first && tap == rows_[static_cast<std::size_t>(y) - 1]) {
      std::memcpy(row + columns.first, out.row(y - 1) + columns.first,
                  width * sizeof(std::uint32_t));
      continue;
    }
    if (tap.weight == 0) {
      PlainRow(display, tap.near, columns, row);
    } else {
      BlendedRow(display, tap, columns, row);
    }
  }
  return {rows, columns};
}

}  // namespace hosts::picture
