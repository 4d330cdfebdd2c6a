#pragma once

#include <SDL.h>

#include <optional>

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
  explicit MadeUpMotionFilter(SDL_Window* window);

  // Where the cursor is in the window, for motion the window reports at (window_x, window_y),
  // or nothing when the motion is made up: when the cursor stands at the same point of the
  // screen, or of the window, as at the player's last motion. On X the X server is asked where
  // the cursor is now, in the window as it now lies (a report may be older than the window's
  // latest change, and then it says where the cursor was in the window as it lay). Elsewhere
  // (Wayland tells a client nothing of the screen) only the window point tells.
  std::optional<SDL_Point> PlayersCursor(int window_x, int window_y);

 private:
  struct Cursor {
    SDL_Point in_window;
    std::optional<SDL_Point> on_screen;  // on X only
  };

  Cursor CursorNow(int window_x, int window_y) const;

  SDL_Window* const window_;
  std::optional<Cursor> last_;
};

}  // namespace hosts::sdl
