#include "hosts/sdl/private/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "hosts/sdl/private/window_manager.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace hosts::sdl {

EventWait::EventWait(SDL_Window* window) : wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (wake_fd_ >= 0 && IsX11Window(window, info)) {
    x_display_ = info.info.x11.display;
    x_connection_fd_ = ConnectionNumber(info.info.x11.display);
  }
#else
  static_cast<void>(window);
#endif
}

EventWait::~EventWait() {
  if (wake_fd_ >= 0) close(wake_fd_);
}

Uint32 EventWait::WakeEventType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

bool EventWait::Next(SDL_Event& event, std::chrono::milliseconds timeout) {
  if (SDL_PollEvent(&event)) return true;
  if (TakeWake()) return false;
  const int timeout_ms = static_cast<int>(timeout.count());
  if (x_connection_fd_ < 0) return SDL_WaitEventTimeout(&event, timeout_ms) != 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = x_display_;
  // What the window drew since must reach the server before the thread sleeps, and events that
  // Xlib already holds would not make the connection readable.
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) == 0) {
    pollfd sources[] = {{x_connection_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    // Interrupted by a signal, it returns early, and the loop looks at what the signal left.
    poll(sources, 2, timeout_ms);
  }
  TakeWake();
#endif
  return SDL_PollEvent(&event) != 0;
}

void EventWait::AwaitWake(std::chrono::milliseconds timeout) {
  if (TakeWake()) return;
  // Without an eventfd (poll passes over a negative descriptor) only the timeout ends it.
  pollfd wake = {wake_fd_, POLLIN, 0};
  poll(&wake, 1, static_cast<int>(timeout.count()));
  TakeWake();
}

void EventWait::Wake() {
  WakeFromSignal();
  if (x_connection_fd_ >= 0) return;
  SDL_Event wake{};
  wake.type = WakeEventType();
  SDL_PushEvent(&wake);
}

void EventWait::WakeFromSignal() {
  // It fails only when the counter is full, and a full counter wakes the wait all the same.
  if (wake_fd_ >= 0) static_cast<void>(eventfd_write(wake_fd_, 1));
}

bool EventWait::TakeWake() {
  std::uint64_t count = 0;
  return wake_fd_ >= 0 && read(wake_fd_, &count, sizeof count) == sizeof count;
}

}  // namespace hosts::sdl
