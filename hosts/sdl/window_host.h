#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "hosts/sdl/guest_link.h"
#include "pc/host.h"

namespace hosts::sdl {

// The desktop window's host as the guest's thread sees it (the window thread's side is
// WindowLoop): the real clock, the process's own standard output and error, and waits that
// input or a close request cut short. The window thread hands input straight to the machine's
// mouse driver and keyboard, as the hardware's interrupts would, so a poll has nothing to fetch.
// A close request ends the guest at its next poll or wait, as the program's close box would
// (exit code 0).
class WindowHost : public pc::Host {
 public:
  // An idle mouse poll waits this long for input: short enough that the program's polls still
  // follow each other with no delay a user could notice, long enough that an idle program
  // sleeps instead of spinning.
  static constexpr auto kIdlePollWait = std::chrono::milliseconds(4);

  // Without a display the graphics kernel refuses to start; the rest works the same.
  WindowHost(GuestLink& link, bool has_display);

  bool HasDisplay() const override { return has_display_; }
  std::uint32_t MillisecondsSinceMidnight() override;
  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override;
  void Poll(pc::Machine& machine, pc::PollKind kind) override;
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override;

 private:
  void EndIfCloseRequested() const;

  GuestLink& link_;
  const bool has_display_;
};

}  // namespace hosts::sdl
