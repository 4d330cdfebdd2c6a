#include "hosts/sdl/private/display_window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/sdl/private/game_icon.h"
#include "hosts/sdl/private/wayland_seat.h"
#include "hosts/sdl/private/window_manager.h"

namespace hosts::sdl {
namespace {

constexpr int kDefaultRefreshRate = 60;

// SDL falls back on video drivers that draw into memory when no screen answers; a window
// there is one nobody sees, so for the program that is no display at all.
bool ShowsOnAScreen(const char* video_driver) {
  return video_driver != nullptr && std::strcmp(video_driver, "offscreen") != 0 &&
         std::strcmp(video_driver, "dummy") != 0;
}

// The pixel format the picture is made in; X's usual 24-bit visuals take it as it is.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_XRGB8888;
constexpr int kPictureBytesPerPixel = sizeof(std::uint32_t);

// The graphics kernel's own report of its failure says only that it did not start: this line
// before it says why.
void SayNoDisplay(const char* title, const char* why) {
  std::fprintf(stderr, "%s: no display: %s\n", title, why);
}

// The value of environment variable `name`, or null when it is not set or empty: an empty
// DISPLAY names no X server, as an unset one does.
const char* Named(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// Why SDL fell back on a video driver that shows on no screen: the displays it was given did
// not answer, or it was told to use that driver.
std::string UnansweredDisplays() {
  if (const char* driver = Named("SDL_VIDEODRIVER")) {
    return std::string("SDL_VIDEODRIVER=") + driver + " shows on no screen";
  }
  std::string why = "no X server";
  if (const char* x_display = Named("DISPLAY")) why += std::string(" at ") + x_display;
  why += " and no Wayland compositor";
  if (const char* wayland = Named("WAYLAND_DISPLAY")) why += std::string(" at ") + wayland;
  return why + " answers";
}

// Whether SDL tries Wayland first: when told to, or when no X display is named (SDL 2 tries X
// first otherwise).
bool StartsOnWayland() {
  if (const char* driver = Named("SDL_VIDEODRIVER")) {
    return std::strncmp(driver, "wayland", std::strlen("wayland")) == 0;
  }
  return Named("DISPLAY") == nullptr;
}

// Whether Wayland's library has anywhere to look for a compositor: a WAYLAND_DISPLAY that is a
// path, or else its name (WAYLAND_DISPLAY, by default wayland-0) in XDG_RUNTIME_DIR, a path.
// Asked with neither, it says so on standard error of its own, and finds nothing.
bool WaylandReachable() {
  const char* wayland = Named("WAYLAND_DISPLAY");
  const char* runtime_directory = Named("XDG_RUNTIME_DIR");
  return (wayland != nullptr && wayland[0] == '/') ||
         (runtime_directory != nullptr && runtime_directory[0] == '/');
}

bool TakesPictureAsItIs(const SDL_Surface& surface) {
  return surface.format->format == kPictureFormat && surface.pitch % kPictureBytesPerPixel == 0;
}

}  // namespace

std::unique_ptr<DisplayWindow> DisplayWindow::Open(const char* title) {
  // SIGINT and SIGTERM are the program's own business (EndingSignals): SDL would turn them into
  // a close, which ends the game with exit code 0.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // On X, SDL drops a press it takes within 10 ms of the window's focus coming in: the click
  // that brings the game to the front, and on a busy machine any click just after the window
  // appears. Every click on the game is the player's move.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Where nothing names a display SDL would try each video system in turn, and Wayland's library
  // would complain of its own on standard error. Where only X can answer, SDL is kept to X, for
  // the same reason.
  const char* chosen_driver = Named("SDL_VIDEODRIVER");
  if (chosen_driver == nullptr) {
    if (Named("DISPLAY") == nullptr && Named("WAYLAND_DISPLAY") == nullptr) {
      SayNoDisplay(title, "neither DISPLAY nor WAYLAND_DISPLAY is set");
      return nullptr;
    }
    if (!WaylandReachable()) {
      if (Named("DISPLAY") == nullptr) {
        SayNoDisplay(title, UnansweredDisplays().c_str());
        return nullptr;
      }
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
  }
  if (StartsOnWayland() && !WaylandSeatOrNoCompositor(Named("WAYLAND_DISPLAY"))) {
    SayNoDisplay(title, "the Wayland compositor offers no input seat");
    return nullptr;
  }
  // The game's identity, unless the user gives another: SDL reads it as it starts.
  setenv("SDL_VIDEO_X11_WMCLASS", EIGHTPUZZLE_APP_ID, /*overwrite=*/0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", EIGHTPUZZLE_APP_ID, /*overwrite=*/0);
  // SDL falls back on a driver that shows on no screen when none of those it may try answers; it
  // fails only when it was held to one that does not.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SayNoDisplay(title, chosen_driver != nullptr ? SDL_GetError() : UnansweredDisplays().c_str());
    return nullptr;
  }
  // From here on the destructor shuts SDL down again, whatever fails.
  std::unique_ptr<DisplayWindow> window(new DisplayWindow);
  const char* video_driver = SDL_GetCurrentVideoDriver();
  if (!ShowsOnAScreen(video_driver)) {
    SayNoDisplay(title, UnansweredDisplays().c_str());
    return nullptr;
  }
  // The picture is made on the CPU, so on X it goes to the server as it is, through shared
  // memory, rather than through an OpenGL texture: without a GPU, Mesa's software OpenGL spends
  // several times more CPU taking it in and drawing it than making it took. Other video
  // drivers (Wayland) have only the texture way, so they keep it.
  if (std::strcmp(video_driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!window->Create(title)) {
    // A screen is there, so the user expects a window: say why there is none.
    std::fprintf(stderr, "%s: cannot open a window: %s\n", title, SDL_GetError());
    return nullptr;
  }
  return window;
}

bool DisplayWindow::Create(const char* title) {
  SDL_Rect desktop{0, 0, pc::RgbImage::kWidth, pc::RgbImage::kHeight};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const int scale = picture::FittingScale(desktop.w, desktop.h);
  // Hidden until its pixels are had: a window surface made of an OpenGL texture replaces the
  // window with a new one, and a window shown before that would appear, vanish and appear again.
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             pc::RgbImage::kWidth * scale, pc::RgbImage::kHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) return false;
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  SDL_ShowCursor(SDL_DISABLE);
  SetGameIcon();
  Relayout(*surface);
  SDL_ShowWindow(window_);
  return true;
}

void DisplayWindow::SetGameIcon() {
  constexpr int kSize = kGameIconSize;
  // SDL only reads the pixels, and copies them for the window.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(kGameIconRgba), kSize, kSize,
                                         32, kSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

DisplayWindow::~DisplayWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void DisplayWindow::Present(const pc::RgbImage& image, picture::Area area) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // The window may have changed size before its event arrived.
  if (surface->w != picture_->width() || surface->h != picture_->height()) Relayout(*surface);
  if (relaid_out_) area = picture::kWholeDisplay;
  if (SDL_LockSurface(surface) != 0) return;
  picture::Area drawn;
  if (TakesPictureAsItIs(*surface)) {
    drawn = picture_->Draw(image,
                           {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                            surface->pitch / kPictureBytesPerPixel},
                           area);
  } else {
    unconverted_.resize(static_cast<std::size_t>(surface->w) *
                        static_cast<std::size_t>(surface->h));
    drawn = picture_->Draw(image, {unconverted_.data(), surface->w, surface->h, surface->w}, area);
    const auto first =
        static_cast<std::size_t>(drawn.rows.first) * static_cast<std::size_t>(surface->w) +
        static_cast<std::size_t>(drawn.columns.first);
    SDL_ConvertPixels(drawn.columns.end - drawn.columns.first, drawn.rows.end - drawn.rows.first,
                      kPictureFormat, unconverted_.data() + first,
                      surface->w * kPictureBytesPerPixel, surface->format->format,
                      static_cast<Uint8*>(surface->pixels) + drawn.rows.first * surface->pitch +
                          drawn.columns.first * surface->format->BytesPerPixel,
                      surface->pitch);
  }
  SDL_UnlockSurface(surface);
  relaid_out_ = false;
  // Only the part drawn goes to the screen: a pointer that moved is a few rows of it, and the
  // victory screen's colours move only on its picture.
  const SDL_Rect changed{drawn.columns.first, drawn.rows.first,
                         drawn.columns.end - drawn.columns.first,
                         drawn.rows.end - drawn.rows.first};
  if (!drawn.empty()) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

picture::DisplayPoint DisplayWindow::ToDisplay(int window_x, int window_y) const {
  return picture::ToDisplayPoint(viewport_,
                                 static_cast<int>(std::floor(window_x * output_per_window_x_)),
                                 static_cast<int>(std::floor(window_y * output_per_window_y_)));
}

void DisplayWindow::Relayout() {
  if (const SDL_Surface* surface = SDL_GetWindowSurface(window_)) Relayout(*surface);
}

void DisplayWindow::Relayout(const SDL_Surface& surface) {
  viewport_ = picture::LetterboxViewport(surface.w, surface.h, scaling_);
  picture_.emplace(surface.w, surface.h, viewport_);
  relaid_out_ = true;
  int window_width = 0;
  int window_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  if (window_width > 0 && window_height > 0) {
    output_per_window_x_ = static_cast<double>(surface.w) / window_width;
    output_per_window_y_ = static_cast<double>(surface.h) / window_height;
  }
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
  scaling_ = scaling_ == picture::Scaling::kFill ? picture::Scaling::kWholeNumbers
                                                 : picture::Scaling::kFill;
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

// On X the X server itself is asked, for SDL's record of the window's place may be older than
// the motion being handled: one round trip, taken only for motion.
std::optional<CursorPlace> DisplayWindow::Cursor() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (IsX11Window(window_, info)) {
    ::Window root = 0;
    ::Window child = 0;
    CursorPlace cursor{};
    unsigned int buttons = 0;
    if (XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child,
                      &cursor.on_screen.x, &cursor.on_screen.y, &cursor.in_window.x,
                      &cursor.in_window.y, &buttons) == True) {
      return cursor;
    }
  }
#endif
  return std::nullopt;
}

}  // namespace hosts::sdl
