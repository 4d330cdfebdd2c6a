#include "platform/hosts/sdl/display_window.h"

#include <cmath>
#include <cstring>

namespace hosts::sdl {
namespace {

constexpr int kDefaultRefreshRate = 60;

// SDL falls back on video drivers that draw into memory when no screen answers; a window
// there is one nobody sees, so for the program that is no display at all.
bool ShowsOnAScreen(const char* video_driver) {
  return video_driver != nullptr && std::strcmp(video_driver, "offscreen") != 0 &&
         std::strcmp(video_driver, "dummy") != 0;
}

}  // namespace

std::unique_ptr<DisplayWindow> DisplayWindow::Open(const char* title) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  // From here on the destructor shuts SDL down again, whatever fails.
  std::unique_ptr<DisplayWindow> window(new DisplayWindow);
  if (!ShowsOnAScreen(SDL_GetCurrentVideoDriver()) || !window->Create(title)) return nullptr;
  return window;
}

bool DisplayWindow::Create(const char* title) {
  SDL_Rect desktop{0, 0, pc::RgbImage::kWidth, pc::RgbImage::kHeight};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const int scale = FittingScale(desktop.w, desktop.h);
  // Hidden until the renderer is made: an OpenGL renderer replaces the window with a new one,
  // and a window shown before that would appear, vanish and appear again.
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             pc::RgbImage::kWidth * scale, pc::RgbImage::kHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return false;
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                               pc::RgbImage::kWidth, pc::RgbImage::kHeight);
  if (texture_ == nullptr) return false;
  SDL_ShowCursor(SDL_DISABLE);
  SDL_ShowWindow(window_);
  Relayout();
  return true;
}

DisplayWindow::~DisplayWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void DisplayWindow::Present(const pc::RgbImage& image) {
  SDL_UpdateTexture(texture_, nullptr, image.rgb.data(),
                    pc::RgbImage::kWidth * pc::RgbImage::kBytesPerPixel);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  const SDL_Rect destination{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

DisplayPoint DisplayWindow::ToDisplay(int window_x, int window_y) const {
  return ToDisplayPoint(viewport_,
                        static_cast<int>(std::floor(window_x * output_per_window_x_)),
                        static_cast<int>(std::floor(window_y * output_per_window_y_)));
}

void DisplayWindow::Relayout() {
  int output_width = 0;
  int output_height = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
  int window_width = 0;
  int window_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  viewport_ = LetterboxViewport(output_width, output_height);
  if (window_width > 0 && window_height > 0) {
    output_per_window_x_ = static_cast<double>(output_width) / window_width;
    output_per_window_y_ = static_cast<double>(output_height) / window_height;
  }
}

void DisplayWindow::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Relayout();
}

void DisplayWindow::Hide() { SDL_HideWindow(window_); }

std::chrono::nanoseconds DisplayWindow::refresh_interval() const {
  SDL_DisplayMode mode{};
  int rate = kDefaultRefreshRate;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
      mode.refresh_rate > 0) {
    rate = mode.refresh_rate;
  }
  return std::chrono::nanoseconds(1'000'000'000 / rate);
}

}  // namespace hosts::sdl
