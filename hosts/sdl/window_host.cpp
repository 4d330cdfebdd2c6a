/*
 * Gives the guest's thread its clock, waits and console output, using the link it shares with the
 * window thread. Delays and polls also look for a close request and leave the guest's call by
 * throwing platform::ProgramEnded.
 */
#include "hosts/sdl/window_host.h"

#include <cstdio>
#include <ctime>

#include "platform/halt.h"

namespace hosts::sdl {
namespace {

constexpr std::uint32_t kMillisecondsPerDay = 24u * 60u * 60u * 1000u;

}  // namespace

WindowHost::WindowHost(GuestLink& link, bool has_display)
    : link_(link), has_display_(has_display) {}

std::uint32_t WindowHost::MillisecondsSinceMidnight() {
  link_.NoteGuestActivity();
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                now.time_since_epoch()).count() % 1000;
  // At 13:05:09.250 this gives 47,109 seconds, so 47,109,250.
  const auto since_midnight =
      ((local.tm_hour * 60LL + local.tm_min) * 60LL + local.tm_sec) * 1000LL + milliseconds;
  // A leap second, 23:59:60, would give 86,400,000; the remainder brings it back to 0.
  return static_cast<std::uint32_t>(since_midnight) % kMillisecondsPerDay;
}

void WindowHost::Delay(pc::Machine&, std::uint32_t milliseconds) {
  // Checked on both sides of the wait: a request already made skips the wait, and one that cut it
  // short ends the guest here.
  EndIfCloseRequested();
  link_.NoteGuestActivity();
  link_.WaitUntil(GuestLink::Clock::now() + std::chrono::milliseconds(milliseconds),
                  /*wake_on_input=*/false);
  EndIfCloseRequested();
}

void WindowHost::Poll(pc::Machine&, pc::PollKind kind) {
  if (kind == pc::PollKind::kMouseIdle) {
    link_.WaitUntil(GuestLink::Clock::now() + kIdlePollWait, /*wake_on_input=*/true);
  }
  EndIfCloseRequested();
}

bool WindowHost::WriteConsole(pc::ConsoleStream stream, std::string_view bytes) {
  link_.NoteGuestActivity();
  std::FILE* file = stream == pc::ConsoleStream::kOutput ? stdout : stderr;
  // The flush is tried only after a complete write; empty input still flushes.
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
         std::fflush(file) == 0;
}

void WindowHost::EndIfCloseRequested() const {
  if (link_.CloseRequested()) throw platform::ProgramEnded{0};
}

}  // namespace hosts::sdl
