#include "hosts/sdl/private/frame_gone_filter.h"

#include <SDL_syswm.h>

#include "hosts/sdl/private/window_manager.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace hosts::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib's error handlers take no data of their own: the process has the one window.
XErrorHandler handler_before = nullptr;
Window game_window = None;

int DropFrameGone(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_TranslateCoords &&
      error->resourceid != game_window) {
    return 0;
  }
  return handler_before(display, error);
}

}  // namespace
#endif

FrameGoneFilter::FrameGoneFilter(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!IsX11Window(window, info)) return;
  game_window = info.info.x11.window;
  // Xlib hands back its own default handler when no other was set: never null.
  handler_before = XSetErrorHandler(DropFrameGone);
  installed_ = true;
#else
  static_cast<void>(window);
#endif
}

FrameGoneFilter::~FrameGoneFilter() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (installed_) XSetErrorHandler(handler_before);
#endif
}

}  // namespace hosts::sdl
