/*
 * Picks the target an arrow leads to. NextTarget starts from the rectangle under the pointer, or
 * from a one-point rectangle when there is none, scores the targets lying beyond it and returns
 * the middle of the cheapest. Edges are inclusive and y grows downwards.
 */
#include "hosts/keyboard_mouse/target_navigation.h"

#include <cstdlib>
#include <limits>

namespace hosts::keyboard_mouse {
namespace {

bool Contains(const TargetRect& rect, ScreenPoint point) {
  return point.x >= rect.x1 && point.x <= rect.x2 && point.y >= rect.y1 && point.y <= rect.y2;
}

// How far `to` lies beyond `from` in `direction`, edge to edge; negative when it does not lie
// wholly beyond it.
int GapBeyond(const TargetRect& from, const TargetRect& to, Direction direction) {
  switch (direction) {
    case Direction::kUp:
      return from.y1 - to.y2;
    case Direction::kDown:
      return to.y1 - from.y2;
    case Direction::kLeft:
      return from.x1 - to.x2;
    case Direction::kRight:
      return to.x1 - from.x2;
  }
  return -1;
}

int DistanceAcross(const TargetRect& from, const TargetRect& to, Direction direction) {
  const ScreenPoint a = Middle(from);
  const ScreenPoint b = Middle(to);
  const bool vertical = direction == Direction::kUp || direction == Direction::kDown;
  return vertical ? std::abs(a.x - b.x) : std::abs(a.y - b.y);
}

}  // namespace

ScreenPoint Middle(const TargetRect& rect) {
  return {(rect.x1 + rect.x2) / 2, (rect.y1 + rect.y2) / 2};
}

std::optional<ScreenPoint> NextTarget(std::span<const TargetRect> targets, ScreenPoint from,
                                      Direction direction) {
  const TargetRect* under = nullptr;
  for (const TargetRect& target : targets) {
    if (Contains(target, from)) {
      under = &target;
      break;
    }
  }
  const TargetRect source = under != nullptr ? *under : TargetRect{from.x, from.y, from.x, from.y};
  const TargetRect* nearest = nullptr;
  int nearest_cost = std::numeric_limits<int>::max();
  for (const TargetRect& target : targets) {
    // A target one pixel wide has gap 0 to itself and would win at cost 0.
    if (&target == under) continue;
    const int gap = GapBeyond(source, target, direction);
    // Touching edges give gap 0 and still count; overlap along the direction rules a target out.
    if (gap < 0) continue;
    // Sideways distance weighs double. Going right from (0,0)-(10,10), a target at (20,0)-(30,10)
    // costs 10, while the closer (12,20)-(22,30) costs 2 + 2 * 20 = 42.
    const int cost = gap + 2 * DistanceAcross(source, target, direction);
    // On equal cost the earlier target in the list stays.
    if (cost < nearest_cost) {
      nearest = &target;
      nearest_cost = cost;
    }
  }
  if (nearest == nullptr) return std::nullopt;
  return Middle(*nearest);
}

}  // namespace hosts::keyboard_mouse
