#include "hosts/sdl/private/made_up_motion.h"

namespace hosts::sdl {
namespace {

bool SamePoint(const SDL_Point& a, const SDL_Point& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// SDL keeps the window's place as the window system last reported it, so asking costs no round
// trip to the X server. Where no place is known (Wayland tells a client none) it stays 0, 0, and
// only the point in the window tells.
bool MadeUpMotionFilter::IsPlayersMotion(int window_x, int window_y) {
  SDL_Point window_place{};
  SDL_GetWindowPosition(window_, &window_place.x, &window_place.y);
  const Cursor now{{window_x, window_y}, {window_place.x + window_x, window_place.y + window_y}};
  const bool moved = !last_ || (!SamePoint(now.in_window, last_->in_window) &&
                                !SamePoint(now.on_screen, last_->on_screen));
  last_ = now;
  return moved;
}

}  // namespace hosts::sdl
