#pragma once

#include <optional>
#include <span>

namespace hosts::keyboard_mouse {

// A place on the 640x480 screen the player may point at (a cell, a button), its edges included
// as the mouse driver's rectangle tests include them.
struct TargetRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

enum class Direction { kUp, kDown, kLeft, kRight };

ScreenPoint Middle(const TargetRect& rect);

// Where an arrow in `direction` takes a pointer standing at `from`: the middle of the nearest
// target lying wholly beyond the edge, on that side, of the target under the pointer (of the
// pointer itself when it is on none). Nearest counts the gap along the arrow plus twice the
// distance of the middles across it, so a target in line wins over a closer one off to the
// side; of two as near, the one listed first. Nothing when no target lies that way.
std::optional<ScreenPoint> NextTarget(std::span<const TargetRect> targets, ScreenPoint from,
                                      Direction direction);

}  // namespace hosts::keyboard_mouse
