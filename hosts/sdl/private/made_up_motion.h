#pragma once

#include <SDL.h>

#include <optional>

#include "hosts/sdl/private/game_window.h"

namespace hosts::sdl {

// Tells the player's mouse motion from the motion made up when the window changes under a
// cursor that stays still (full screen on or off, a resize, the window mapped or moved). The X
// server reports the cursor over another point of the window; SDL, when the window takes the
// mouse's focus again, reports it once more at the window point of the last motion, which now
// shows another point of the display. Neither is the player's, and neither must take the game's
// pointer away from where the keys left it: motion counts only when the cursor moved both on
// the screen (the window's place plus the point in it) and in the window.
class MadeUpMotionFilter {
 public:
  explicit MadeUpMotionFilter(const GameWindow& window) : window_(window) {}

  // Whether motion to (window_x, window_y) of the window, as it stands now, is the player's.
  bool IsPlayersMotion(int window_x, int window_y);

 private:
  struct Cursor {
    SDL_Point in_window;
    SDL_Point on_screen;
  };

  const GameWindow& window_;
  // Where the cursor stood at the last motion, if there was one.
  std::optional<Cursor> last_;
};

}  // namespace hosts::sdl
