// Preloaded (LD_PRELOAD) into the window manager and the window test's guest by the test of the
// game's end while the window manager takes its frame down. Two X requests are held back, so
// that an order of events a busy machine gives once in hundreds of ends comes every time:
// - XReparentWindow: a window manager letting a window go gives it back its own geometry first
//   (a ConfigureNotify to the window's owner), then takes it out of its frame and destroys the
//   frame. Here the second step comes well after the first has reached the X server.
// - XTranslateCoordinates: SDL, taking in that ConfigureNotify, asks for the window's parent and
//   then where that parent is. Here the second question comes later still, when the frame is
//   gone.

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>
#include <thread>

namespace {

constexpr auto kReparentDelay = std::chrono::milliseconds(200);
constexpr auto kTranslateDelay = std::chrono::milliseconds(400);

// The function of that name the program would have called without this library.
template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int XReparentWindow(Display* display, Window window, Window parent, int x, int y) {
  static const auto next = Next<int (*)(Display*, Window, Window, int, int)>("XReparentWindow");
  XFlush(display);
  std::this_thread::sleep_for(kReparentDelay);
  return next(display, window, parent, x, y);
}

extern "C" Bool XTranslateCoordinates(Display* display, Window from, Window to, int x, int y,
                                      int* to_x, int* to_y, Window* child) {
  static const auto next = Next<Bool (*)(Display*, Window, Window, int, int, int*, int*, Window*)>(
      "XTranslateCoordinates");
  std::this_thread::sleep_for(kTranslateDelay);
  return next(display, from, to, x, y, to_x, to_y, child);
}
