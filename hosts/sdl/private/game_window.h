#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

#include "hosts/picture/area.h"
#include "hosts/picture/letterbox.h"
#include "pc/rgb_image.h"

namespace hosts::sdl {

// Where the mouse cursor stands: on the screen, and in the window as the window now lies, in
// window coordinates.
struct CursorPlace {
  SDL_Point on_screen;
  SDL_Point in_window;
};

// The window the window loop shows the display in, as the loop sees it: on the desktop an SDL
// window (DisplayWindow); in the loop's tests a scripted one that records what it was shown.
class GameWindow {
 public:
  virtual ~GameWindow() = default;

  // Shows `image`: its pixels of `area`, the others being as last presented; the whole display,
  // the whole window afresh.
  virtual void Present(const pc::RgbImage& image, picture::Area area) = 0;
  // The display pixel under a point given in window coordinates (those of mouse events).
  virtual picture::DisplayPoint ToDisplay(int window_x, int window_y) const = 0;
  // To be called when the window's size changed.
  virtual void Relayout() = 0;
  virtual void ToggleFullscreen() = 0;
  // Filling the window, or whole-number scaling only.
  virtual void ToggleScaling() = 0;
  virtual void Hide() = 0;
  // One refresh of the screen the window is on.
  virtual std::chrono::nanoseconds refresh_interval() const = 0;
  // Where the cursor stands now, asked of the window system; nothing where it tells a client
  // nothing of the screen (Wayland).
  virtual std::optional<CursorPlace> Cursor() const = 0;
};

}  // namespace hosts::sdl
