#pragma once

#include "hosts/picture/row_span.h"

namespace hosts::picture {

// A rectangle of a picture: the pixels of `columns` in each of `rows`, those to draw again.
struct Area {
  RowSpan rows;
  ColumnSpan columns;

  bool empty() const { return rows.empty() || columns.empty(); }
  // The smallest rectangle that holds both.
  Area Covering(const Area& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {rows.Covering(other.rows), columns.Covering(other.columns)};
  }

  friend bool operator==(const Area&, const Area&) = default;
};

// The whole display: drawing it means drawing the whole window afresh.
inline constexpr Area kWholeDisplay{kAllDisplayRows, kAllDisplayColumns};

}  // namespace hosts::picture
