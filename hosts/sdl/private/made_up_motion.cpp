/*
 * Sorts window motion by comparing the cursor's place, in the window and on the screen, with the
 * one remembered from the last accepted motion.
 */
#include "hosts/sdl/private/made_up_motion.h"

namespace hosts::sdl {
namespace {

bool SamePoint(const SDL_Point& a, const SDL_Point& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

std::optional<SDL_Point> MadeUpMotionFilter::PlayersCursor(int window_x, int window_y) {
  const std::optional<CursorPlace> asked = window_.Cursor();
  const Cursor now = asked ? Cursor{asked->in_window, asked->on_screen}
                           : Cursor{{window_x, window_y}, std::nullopt};
  if (last_) {
    const bool still_in_window = SamePoint(now.in_window, last_->in_window);
    const bool still_on_screen =
        now.on_screen && last_->on_screen && SamePoint(*now.on_screen, *last_->on_screen);
    // `last_` stays as it was, so a run of made-up motions is still measured against the player's.
    if (still_in_window || still_on_screen) return std::nullopt;
  }
  last_ = now;
  return now.in_window;
}

}  // namespace hosts::sdl
