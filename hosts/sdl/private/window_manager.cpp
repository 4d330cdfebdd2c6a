#include "hosts/sdl/private/window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>
#endif

namespace hosts::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// A window manager may have ended and left its check window's number behind: asking about a
// window that is gone must not end the program, as Xlib's own error handler would.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// The 32-bit items of property `name` of `window`, when it has type `type`; none otherwise.
std::vector<unsigned long> Property(Display* display, Window window, Atom name, Atom type,
                                    long most_items) {
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long bytes_after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, name, 0, most_items, False, type, &actual_type, &format,
                         &count, &bytes_after, &data) == Success &&
      actual_type == type && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* first = reinterpret_cast<const unsigned long*>(data);
    items.assign(first, first + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

// The one window that property `name` of `window` names, or None.
Window WindowProperty(Display* display, Window window, Atom name) {
  const std::vector<unsigned long> items = Property(display, window, name, XA_WINDOW, 1);
  return items.size() == 1 ? items[0] : None;
}

// Whether the list of atoms in property `name` of `window` holds `atom`.
bool ListHolds(Display* display, Window window, const char* name, Atom atom) {
  const std::vector<unsigned long> atoms =
      Property(display, window, XInternAtom(display, name, False), XA_ATOM, 1024);
  return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

Atom FullscreenState(Display* display) {
  return XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
}

// A window manager that follows the desktop conventions names a window of its own on the root
// window, and that window names itself again; a stale number fails the second test.
bool HasFullscreenWindowManager(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  XSync(display, False);
  int (*previous_handler)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreError);
  const Window manager = WindowProperty(display, root, check);
  const bool alive = manager != None && WindowProperty(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous_handler);
  return alive && ListHolds(display, root, "_NET_SUPPORTED", FullscreenState(display));
}

}  // namespace
#endif

bool IsX11Window(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

bool CanRequestFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (IsX11Window(window, info)) return HasFullscreenWindowManager(info.info.x11.display);
#endif
  return true;
}

// SDL's own flag stays set on X when the window manager alone takes the window out of full
// screen, so there the window's state as the window manager keeps it is read instead.
bool IsFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (IsX11Window(window, info)) {
    Display* display = info.info.x11.display;
    return ListHolds(display, info.info.x11.window, "_NET_WM_STATE", FullscreenState(display));
  }
#endif
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace hosts::sdl
