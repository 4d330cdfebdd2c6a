#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/hosts/sdl/area_average.h"
#include "platform/hosts/sdl/letterbox.h"
#include "platform/pc/rgb_image.h"

namespace hosts::sdl {

// The desktop window that shows the 640x480 display: opened at the largest whole scale that fits
// the desktop, resizable, letterboxed, with the system's own mouse cursor hidden over it. The
// display fills the window's smaller dimension ("sharp" scaling: whole-number blocks first, a
// smooth filter only across their edges for the rest; area averaging below 1x), or grows by
// whole numbers only when asked. All calls come from the thread that opened it.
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
  // Filling the window, or whole-number scaling only.
  void ToggleScaling();
  void Hide();
  // One refresh of the screen the window is on.
  std::chrono::nanoseconds refresh_interval() const;

 private:
  // How the window left its place to fill the screen, so that it can come back the same way.
  enum class Fullscreen { kOff, kRequested, kSized };

  DisplayWindow() = default;
  bool Create(const char* title);
  void PrepareScaling();
  SDL_Texture* Texture(SDL_Texture*& texture, Uint32 format, int access, int width, int height,
                       SDL_ScaleMode scale_mode);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // The display as it is, 640x480.
  SDL_Texture* texture_ = nullptr;
  // The display at the whole scale below the viewport's, 2x or more, smoothed from there to the
  // viewport; null when the viewport is a whole multiple of the display or smaller than 2x.
  SDL_Texture* whole_scaled_ = nullptr;
  // Below 1x: the display shrunk on the CPU, at the viewport's size.
  SDL_Texture* shrunk_texture_ = nullptr;
  std::optional<AreaAverage> shrink_;
  std::vector<std::uint8_t> shrunk_;

  Scaling scaling_ = Scaling::kFill;
  Fullscreen fullscreen_ = Fullscreen::kOff;
  SDL_Rect windowed_bounds_{};
  Viewport viewport_;
  // Output pixels per window coordinate, which differ on high-density screens.
  double output_per_window_x_ = 1.0;
  double output_per_window_y_ = 1.0;
};

}  // namespace hosts::sdl
