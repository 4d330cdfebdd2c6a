#include "hosts/sdl/private/made_up_motion.h"

namespace hosts::sdl {
namespace {

bool SamePoint(const SDL_Point& a, const SDL_Point& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// Where no place is known (Wayland tells a client none) it stays 0, 0, and only the point in
// the window tells.
bool MadeUpMotionFilter::IsPlayersMotion(int window_x, int window_y) {
  const SDL_Point window_place = window_.Position();
  const Cursor now{{window_x, window_y}, {window_place.x + window_x, window_place.y + window_y}};
  const bool moved = !last_ || (!SamePoint(now.in_window, last_->in_window) &&
                                !SamePoint(now.on_screen, last_->on_screen));
  last_ = now;
  return moved;
}

}  // namespace hosts::sdl
