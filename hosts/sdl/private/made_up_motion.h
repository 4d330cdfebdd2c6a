#pragma once

#include <SDL.h>

#include <optional>

#include "hosts/sdl/private/game_window.h"

namespace hosts::sdl {

// Tells the player's mouse motion from the motion made up when the window changes under a
// cursor the player does not move (full screen on or off, a resize, the window mapped or
// moved). The X server reports the cursor, still on the screen, at another point of the window;
// SDL reports it, or moves it, to the window point of the last motion, which now shows another
// point of the display. Neither is the player's, and neither must take the game's pointer away
// from where the keys left it: the player's motion moves the cursor both on the screen and in
// the window. Used on the window thread only.
class MadeUpMotionFilter {
 public:
  explicit MadeUpMotionFilter(const GameWindow& window) : window_(window) {}

  // Where the cursor is in the window, for motion the window reports at (window_x, window_y),
  // or nothing when the motion is made up: when the cursor stands at the same point of the
  // screen, or of the window, as at the player's last motion. Where the window system tells
  // where the cursor stands now (X), its answer counts, in the window as it now lies: a report
  // may be older than the window's latest change. Elsewhere only the report's window point.
  std::optional<SDL_Point> PlayersCursor(int window_x, int window_y);

 private:
  struct Cursor {
    SDL_Point in_window;
    std::optional<SDL_Point> on_screen;
  };

  const GameWindow& window_;
  // Where the cursor stood at the player's last motion, if there was one.
  std::optional<Cursor> last_;
};

}  // namespace hosts::sdl
