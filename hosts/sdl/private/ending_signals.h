#pragma once

#include <optional>

#include "hosts/sdl/private/window_events.h"

namespace hosts::sdl {

// While it lives, SIGINT (Ctrl+C) and SIGTERM end the game the way closing its window does, on
// the window thread, so the window is closed in order and nothing is cut off half-drawn; the
// exit code follows the shell's convention for an end by a signal: 128 + the signal's number.
// One at a time: it owns the process's handlers of both signals.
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

}  // namespace hosts::sdl
