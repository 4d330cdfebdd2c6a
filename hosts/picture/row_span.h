#pragma once

#include <algorithm>

#include "pc/rgb_image.h"

namespace hosts::picture {

// Rows (or columns) `first` up to `end` (not included) of a picture: those to draw again.
struct Span {
  int first = 0;
  int end = 0;

  bool empty() const { return end <= first; }
  // The rows (or columns) of both, and any between them.
  Span Covering(const Span& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(first, other.first), std::max(end, other.end)};
  }

  friend bool operator==(const Span&, const Span&) = default;
};
using RowSpan = Span;
using ColumnSpan = Span;

// Every row, and every column, of the display.
inline constexpr RowSpan kAllDisplayRows{0, pc::RgbImage::kHeight};
inline constexpr ColumnSpan kAllDisplayColumns{0, pc::RgbImage::kWidth};

}  // namespace hosts::picture
