#pragma once

#include <algorithm>

#include "pc/rgb_image.h"

namespace hosts::picture {

// Rows `first` up to `end` (not included) of a picture: those to draw again.
struct RowSpan {
  int first = 0;
  int end = 0;

  bool empty() const { return end <= first; }
  // The rows of both, and any between them.
  RowSpan Covering(const RowSpan& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(first, other.first), std::max(end, other.end)};
  }

  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// Every row of the display: drawing them means drawing the whole window afresh.
inline constexpr RowSpan kAllDisplayRows{0, pc::RgbImage::kHeight};

}  // namespace hosts::picture
