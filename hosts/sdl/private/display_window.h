#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "hosts/picture/area.h"
#include "hosts/picture/letterbox.h"
#include "hosts/picture/window_picture.h"
#include "hosts/sdl/private/game_window.h"
#include "pc/rgb_image.h"

namespace hosts::sdl {

// The desktop window that shows the 640x480 display: opened at the largest whole scale that fits
// the desktop, resizable, letterboxed, with the system's own mouse cursor hidden over it. The
// display fills the window's smaller dimension ("sharp" scaling: whole-number blocks first, a
// smooth filter only across their edges for the rest; area averaging below 1x), or grows by
// whole numbers only when asked. The picture is made on the CPU and handed to the window
// system as it is. All calls come from the thread that opened it.
class DisplayWindow final : public GameWindow {
 public:
  // The window, or null when no display can be had (no X server, no Wayland compositor).
  static std::unique_ptr<DisplayWindow> Open(const char* title);
  DisplayWindow(const DisplayWindow&) = delete;
  DisplayWindow& operator=(const DisplayWindow&) = delete;
  ~DisplayWindow() override;

  void Present(const pc::RgbImage& image, picture::Area area) override;
  picture::DisplayPoint ToDisplay(int window_x, int window_y) const override;
  void Relayout() override;
  void ToggleFullscreen() override;
  void ToggleScaling() override;
  void Hide() override;
  std::chrono::nanoseconds refresh_interval() const override;
  std::optional<CursorPlace> Cursor() const override;
  SDL_Window* sdl_window() const { return window_; }

 private:
  // How the window left its place to fill the screen, so that it can come back the same way.
  enum class Fullscreen { kOff, kRequested, kSized };

  DisplayWindow() = default;
  bool Create(const char* title);
  // The game's own painted icon, for the window system to show with the window.
  void SetGameIcon();
  // Lays the picture out for the window's pixels as they are now.
  void Relayout(const SDL_Surface& surface);

  SDL_Window* window_ = nullptr;
  std::optional<picture::WindowPicture> picture_;
  // Laid out anew since the last present: the window's pixels are new or elsewhere, so all of
  // them are drawn.
  bool relaid_out_ = false;
  // The picture in SDL's XRGB8888, when the window's own pixels are in another format.
  std::vector<std::uint32_t> unconverted_;

  picture::Scaling scaling_ = picture::Scaling::kFill;
  Fullscreen fullscreen_ = Fullscreen::kOff;
  SDL_Rect windowed_bounds_{};
  picture::Viewport viewport_;
  // Output pixels per window coordinate, which differ on high-density screens.
  double output_per_window_x_ = 1.0;
  double output_per_window_y_ = 1.0;
};

}  // namespace hosts::sdl
