#pragma once

#include <optional>

#include "hosts/sdl/private/window_events.h"

namespace hosts::sdl {

// While it lives, SIGINT (Ctrl+C) and SIGTERM end the game the way closing its window does, on
// the window thread, so the window is closed in order and nothing is cut off half-drawn; the
// game's exit code is then 128 + the signal's number, and once the window is gone the process
// ends by the signal itself (EndByCaughtSignal). One at a time: it owns the process's handlers
// of both signals.
class EndingSignals {
 public:
  // Each signal caught wakes `wait`.
  explicit EndingSignals(WindowEvents& wait);
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;
  // Both signals take their default action again.
  ~EndingSignals();

  // The exit code for the first of the signals caught, or nothing.
  std::optional<int> ExitCode() const;
};

// Once the game has ended in order on a signal its EndingSignals caught, and that is gone, the
// process ends by the same signal, its default action raised again: a shell sees a program that
// cleaned up and then died of Ctrl+C, and stops a loop it runs, and a parent sees the signal
// rather than an exit code. Returns when no signal was caught.
void EndByCaughtSignal();

}  // namespace hosts::sdl
