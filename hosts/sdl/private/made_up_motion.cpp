#include "hosts/sdl/private/made_up_motion.h"

#include <SDL_syswm.h>

#include "hosts/sdl/private/window_manager.h"

namespace hosts::sdl {
namespace {

bool SamePoint(const SDL_Point& a, const SDL_Point& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

MadeUpMotionFilter::MadeUpMotionFilter(SDL_Window* window) : window_(window) {}

std::optional<SDL_Point> MadeUpMotionFilter::PlayersCursor(int window_x, int window_y) {
  const Cursor now = CursorNow(window_x, window_y);
  if (last_) {
    const bool still_in_window = SamePoint(now.in_window, last_->in_window);
    const bool still_on_screen =
        now.on_screen && last_->on_screen && SamePoint(*now.on_screen, *last_->on_screen);
    if (still_in_window || still_on_screen) return std::nullopt;
  }
  last_ = now;
  return now.in_window;
}

MadeUpMotionFilter::Cursor MadeUpMotionFilter::CursorNow(int window_x, int window_y) const {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (IsX11Window(window_, info)) {
    ::Window root = 0;
    ::Window child = 0;
    SDL_Point on_screen{};
    SDL_Point in_window{};
    unsigned int buttons = 0;
    if (XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &on_screen.x,
                      &on_screen.y, &in_window.x, &in_window.y, &buttons) == True) {
      return {in_window, on_screen};
    }
  }
#endif
  return {{window_x, window_y}, std::nullopt};
}

}  // namespace hosts::sdl
