#pragma once

#include <SDL.h>

#include <chrono>

// Xlib's Display, named as Xlib names it, so that this header is free of Xlib's macros.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier)

namespace hosts::sdl {

// The window thread's wait for its next event, which any other thread, and a signal handler,
// can cut short.
//
// On X the wait is this program's own, on the X connection and an eventfd together. SDL's own
// wait is woken from another thread by an X event sent to the window over a second connection
// of its own; when the window is destroyed before the server has taken that event in, the
// server answers with an error, and Xlib's default handler, in place again while SDL shuts
// down, ends the program with exit code 1. Here no other thread ever speaks to the X server.
// Elsewhere (Wayland) SDL's wake-up speaks to the compositor rather than to the window, so SDL
// waits, and a wake from a signal handler is seen at the next event or timeout.
class EventWait {
 public:
  explicit EventWait(SDL_Window* window);
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;
  ~EventWait();

  // Window thread: the next event, waiting at most `timeout` for one; false when none came in
  // that time or a wake cut the wait short.
  bool Next(SDL_Event& event, std::chrono::milliseconds timeout);
  // Window thread: waits for a wake alone, handing SDL no event, for as long as `timeout`.
  void AwaitWake(std::chrono::milliseconds timeout);
  // Any thread: the wait in progress, or else the next one, ends at once.
  void Wake();
  // The same from a signal handler: async-signal-safe.
  void WakeFromSignal();

  // The event type a wake posts on video systems where SDL waits; the window ignores it.
  static Uint32 WakeEventType();

 private:
  // Whether a wake came since the last call.
  bool TakeWake();

  const int wake_fd_;
  // The X connection's file descriptor, or -1 where SDL waits.
  int x_connection_fd_ = -1;
  _XDisplay* x_display_ = nullptr;
};

}  // namespace hosts::sdl
