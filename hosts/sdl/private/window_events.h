#pragma once

#include <SDL.h>

#include <chrono>

namespace hosts::sdl {

// Where the window thread's events and its time come from, and what cuts its waits short: on
// the desktop SDL's queue and the steady clock (EventWait); in the window loop's tests a script
// whose clock moves only while the loop waits.
class WindowEvents {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~WindowEvents() = default;

  virtual Clock::time_point Now() const = 0;
  // Window thread: the next event, waiting at most `timeout` for one; false when none came in
  // that time or a wake cut the wait short.
  virtual bool Next(SDL_Event& event, std::chrono::milliseconds timeout) = 0;
  // Window thread: the next event already queued, without waiting.
  virtual bool Poll(SDL_Event& event) = 0;
  // Window thread: waits for a wake alone, handing out no event, for as long as `timeout`.
  virtual void AwaitWake(std::chrono::milliseconds timeout) = 0;
  // Any thread: the wait in progress, or else the next one, ends at once.
  virtual void Wake() = 0;
  // The same from a signal handler: async-signal-safe.
  virtual void WakeFromSignal() = 0;
};

}  // namespace hosts::sdl
