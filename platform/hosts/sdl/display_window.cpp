#include "platform/hosts/sdl/display_window.h"

#include <cmath>
#include <cstring>

#include "platform/hosts/sdl/window_manager.h"

namespace hosts::sdl {
namespace {

constexpr int kDefaultRefreshRate = 60;

// SDL falls back on video drivers that draw into memory when no screen answers; a window
// there is one nobody sees, so for the program that is no display at all.
bool ShowsOnAScreen(const char* video_driver) {
  return video_driver != nullptr && std::strcmp(video_driver, "offscreen") != 0 &&
         std::strcmp(video_driver, "dummy") != 0;
}

void Release(SDL_Texture*& texture) {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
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
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return false;
  if (Texture(texture_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, pc::RgbImage::kWidth,
              pc::RgbImage::kHeight, SDL_ScaleModeNearest) == nullptr) {
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_ShowWindow(window_);
  Relayout();
  return true;
}

DisplayWindow::~DisplayWindow() {
  Release(shrunk_texture_);
  Release(whole_scaled_);
  Release(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

SDL_Texture* DisplayWindow::Texture(SDL_Texture*& texture, Uint32 format, int access, int width,
                                    int height, SDL_ScaleMode scale_mode) {
  if (texture != nullptr) {
    int texture_width = 0;
    int texture_height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texture_width, &texture_height);
    if (texture_width == width && texture_height == height) return texture;
    Release(texture);
  }
  texture = SDL_CreateTexture(renderer_, format, access, width, height);
  if (texture != nullptr) SDL_SetTextureScaleMode(texture, scale_mode);
  return texture;
}

void DisplayWindow::Present(const pc::RgbImage& image) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  const SDL_Rect destination{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  if (shrink_) {
    shrink_->Shrink(image, shrunk_);
    SDL_UpdateTexture(shrunk_texture_, nullptr, shrunk_.data(),
                      shrink_->width() * pc::RgbImage::kBytesPerPixel);
    SDL_RenderCopy(renderer_, shrunk_texture_, nullptr, &destination);
  } else {
    SDL_UpdateTexture(texture_, nullptr, image.rgb.data(),
                      pc::RgbImage::kWidth * pc::RgbImage::kBytesPerPixel);
    if (whole_scaled_ != nullptr) {
      SDL_SetRenderTarget(renderer_, whole_scaled_);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, whole_scaled_, nullptr, &destination);
    } else {
      SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
    }
  }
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
  viewport_ = LetterboxViewport(output_width, output_height, scaling_);
  if (window_width > 0 && window_height > 0) {
    output_per_window_x_ = static_cast<double>(output_width) / window_width;
    output_per_window_y_ = static_cast<double>(output_height) / window_height;
  }
  PrepareScaling();
}

// Whole multiples of the display are drawn straight from its texture, each display pixel a
// crisp block. Above 2x, between whole scales, the display is drawn first at the whole scale
// below and then smoothed to the viewport, so only the blocks' edges blend; between 1x and 2x
// that first picture would be the display's texture again, so the smoothing starts from it.
// Below 1x the GPU's filters would skip display rows and columns, so the picture is averaged on
// the CPU instead.
void DisplayWindow::PrepareScaling() {
  const int whole_scale = WholeScale(viewport_);
  const int whole_width = pc::RgbImage::kWidth * whole_scale;
  const int whole_height = pc::RgbImage::kHeight * whole_scale;
  if (whole_scale == 0 && Texture(shrunk_texture_, SDL_PIXELFORMAT_RGB24,
                                  SDL_TEXTUREACCESS_STREAMING, viewport_.width, viewport_.height,
                                  SDL_ScaleModeNearest) != nullptr) {
    if (!shrink_ || shrink_->width() != viewport_.width || shrink_->height() != viewport_.height) {
      shrink_.emplace(viewport_.width, viewport_.height);
    }
  } else {
    shrink_.reset();
    Release(shrunk_texture_);
  }
  const bool between_whole_scales =
      whole_scale > 0 && (viewport_.width != whole_width || viewport_.height != whole_height);
  // A renderer that cannot draw into a texture smooths straight from the display's.
  if (!between_whole_scales || whole_scale == 1 || !SDL_RenderTargetSupported(renderer_)) {
    Release(whole_scaled_);
    SDL_SetTextureScaleMode(texture_, between_whole_scales ? SDL_ScaleModeLinear
                                                           : SDL_ScaleModeNearest);
    return;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  Texture(whole_scaled_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, whole_width,
          whole_height, SDL_ScaleModeLinear);
}

// A window manager is asked to make the window fill the screen. Without one nobody would
// answer, so the window itself moves to the screen's corner and takes the screen's size, and
// goes back to where it was on the second toggle.
void DisplayWindow::ToggleFullscreen() {
  // The window manager may have taken the window out of full screen by its own key or on a
  // workspace switch, behind SDL's back: SDL is told first, as it would ignore a request for
  // the state it believes the window in, and then full screen is asked for again.
  if (fullscreen_ == Fullscreen::kRequested && !IsFullscreen(window_)) {
    SDL_SetWindowFullscreen(window_, 0);
    fullscreen_ = Fullscreen::kOff;
  }
  switch (fullscreen_) {
    case Fullscreen::kOff: {
      if (CanRequestFullscreen(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        fullscreen_ = Fullscreen::kRequested;
        break;
      }
      SDL_Rect screen{};
      if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return;
      SDL_GetWindowPosition(window_, &windowed_bounds_.x, &windowed_bounds_.y);
      SDL_GetWindowSize(window_, &windowed_bounds_.w, &windowed_bounds_.h);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      SDL_RaiseWindow(window_);
      fullscreen_ = Fullscreen::kSized;
      break;
    }
    case Fullscreen::kRequested:
      SDL_SetWindowFullscreen(window_, 0);
      fullscreen_ = Fullscreen::kOff;
      break;
    case Fullscreen::kSized:
      SDL_SetWindowSize(window_, windowed_bounds_.w, windowed_bounds_.h);
      SDL_SetWindowPosition(window_, windowed_bounds_.x, windowed_bounds_.y);
      fullscreen_ = Fullscreen::kOff;
      break;
  }
  Relayout();
}

void DisplayWindow::ToggleScaling() {
  scaling_ = scaling_ == Scaling::kFill ? Scaling::kWholeNumbers : Scaling::kFill;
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
