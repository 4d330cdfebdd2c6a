#pragma once

namespace paint {

struct Point {
  int x = 0;
  int y = 0;
};

// A rectangle by its top-left corner and size; Right() and Bottom() are its last pixels.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width - 1; }
  int Bottom() const { return y + height - 1; }
  Rect Inset(int by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
  bool Contains(Point p) const { return p.x >= x && p.x <= Right() && p.y >= y && p.y <= Bottom(); }
};

}  // namespace paint
