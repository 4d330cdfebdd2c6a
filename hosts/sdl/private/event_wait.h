#pragma once

#include <SDL.h>

#include <chrono>

#include "hosts/sdl/private/window_events.h"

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
class EventWait final : public WindowEvents {
 public:
  explicit EventWait(SDL_Window* window);
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;
  ~EventWait() override;

  // The steady clock's.
  Clock::time_point Now() const override { return Clock::now(); }
  bool Next(SDL_Event& event, std::chrono::milliseconds timeout) override;
  bool Poll(SDL_Event& event) override { return SDL_PollEvent(&event) != 0; }
  void AwaitWake(std::chrono::milliseconds timeout) override;
  void Wake() override;
  void WakeFromSignal() override;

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
