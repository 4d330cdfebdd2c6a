#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "hosts/sdl/private/guest_link.h"
#include "pc/host.h"

namespace hosts::sdl {

// The desktop window's host as the guest's thread sees it (the window thread's side is
// WindowLoop): the real clock, the process's own standard output and error, and waits that
// input or a close request cut short. The window thread hands input straight to the machine's
// mouse driver and keyboard, as the hardware's interrupts would, so a poll has nothing to fetch.
// An end request ends the guest at its next poll or wait with the exit code asked for. When a
// whole round of the program's mouse polls found nothing new and no key waits, the guest sleeps
// until input or an end request arrives: until then every round would find the same, so the
// program cannot tell the sleep from polls that follow one another with no pause, and an idle
// game costs nothing.
class WindowHost : public pc::Host {
 public:
  // A round that read the clock may be watching it, and the clock does not stand still for a
  // sleep: such a round waits for input this long at most.
  static constexpr auto kClockWatchWait = std::chrono::milliseconds(4);

  // Without a display the graphics kernel refuses to start; the rest works the same.
  WindowHost(GuestLink& link, bool has_display);

  bool HasDisplay() const override { return has_display_; }
  std::uint32_t MillisecondsSinceMidnight() override;
  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override;
  void Poll(pc::Machine& machine, pc::PollKind kind) override;
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override;

 private:
  void EndIfRequested() const;

  GuestLink& link_;
  const bool has_display_;
  bool read_clock_this_round_ = false;
};

}  // namespace hosts::sdl
