/*
 * Serves the guest's clock, delay, poll and console calls, using GuestLink to sleep and to learn
 * of an end request. Such a request leaves Delay or Poll as a thrown ProgramEnded. A clock read
 * sets a flag that the next quiet poll round consumes to choose between a short wait and an
 * open-ended one.
 */
#include "hosts/sdl/private/window_host.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <utility>

#include "hosts/process_console/process_console.h"
#include "platform/halt.h"

namespace hosts::sdl {
namespace {

constexpr std::uint32_t kMillisecondsPerDay = 24u * 60u * 60u * 1000u;

}  // namespace

WindowHost::WindowHost(GuestLink& link, bool has_display)
    : link_(link), has_display_(has_display) {}

std::uint32_t WindowHost::MillisecondsSinceMidnight() {
  link_.NoteGuestActivity();
  read_clock_this_round_ = true;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const auto since_midnight =
      ((local.tm_hour * 60LL + local.tm_min) * 60LL + local.tm_sec) * 1000LL + milliseconds;
  // At a leap second tm_sec can be 60: 23:59:60 makes 86,400,000, which wraps to 0 and so stays
  // within a day.
  return static_cast<std::uint32_t>(since_midnight) % kMillisecondsPerDay;
}

void WindowHost::Delay(pc::Machine&, std::uint32_t milliseconds) {
  EndIfRequested();
  link_.NoteGuestActivity();
  link_.SleepUntil(GuestLink::Clock::now() + std::chrono::milliseconds(milliseconds));
  // An end request also cuts the sleep short; without this second look the guest would run on
  // until its next poll or wait.
  EndIfRequested();
}

void WindowHost::Poll(pc::Machine&, pc::PollKind kind) {
  if (kind == pc::PollKind::kMouseQuietRound) {
    if (std::exchange(read_clock_this_round_, false)) {
      link_.AwaitInput(GuestLink::Clock::now() + kClockWatchWait);
    } else {
      link_.AwaitInput();
    }
  }
  EndIfRequested();
}

bool WindowHost::WriteConsole(pc::ConsoleStream stream, std::string_view bytes) {
  link_.NoteGuestActivity();
  return process_console::Write(stream, bytes);
}

void WindowHost::EndIfRequested() const {
  if (const std::optional<int> exit_code = link_.RequestedExitCode()) {
    throw platform::ProgramEnded{*exit_code};
  }
}

}  // namespace hosts::sdl
