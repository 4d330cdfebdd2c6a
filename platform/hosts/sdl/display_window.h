#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>

#include "platform/hosts/sdl/letterbox.h"
#include "platform/pc/rgb_image.h"

namespace hosts::sdl {

// The desktop window that shows the 640x480 display: opened at the largest whole scale that fits
// the desktop, resizable, letterboxed, nearest-neighbour scaled, with the system's own mouse
// cursor hidden over it. All calls come from the thread that opened it.
class DisplayWindow {
 public:
  // The window, or null when no display can be had (no X server, no Wayland compositor).
  static std::unique_ptr<DisplayWindow> Open(const char* title);
  DisplayWindow(const DisplayWindow&) = delete;
  DisplayWindow& operator=(const DisplayWindow&) = delete;
  ~DisplayWindow();

  void Present(const pc::RgbImage& image);
  // The display pixel under a point given in window coordinates (those of mouse events).
  DisplayPoint ToDisplay(int window_x, int window_y) const;
  // To be called when the window's size changed.
  void Relayout();
  void ToggleFullscreen();
  void Hide();
  // One refresh of the screen the window is on.
  std::chrono::nanoseconds refresh_interval() const;

 private:
  DisplayWindow() = default;
  bool Create(const char* title);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Viewport viewport_;
  // Output pixels per window coordinate, which differ on high-density screens.
  double output_per_window_x_ = 1.0;
  double output_per_window_y_ = 1.0;
};

}  // namespace hosts::sdl
