/*
 * Keeps a virtual clock and a queue of scripted events sorted by time, and plays the events into
 * the emulated mouse, keyboard and clock. Delay and Poll both lead to DeliverDue, which takes off
 * what is due and has Perform carry it out. Delay moves the clock by the time asked for; Poll
 * moves it only after a long enough row of idle polls, by a jump to the next event.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "hosts/headless/png_file.h"
#include "hosts/process_console/process_console.h"
#include "pc/machine.h"
#include "platform/halt.h"

namespace hosts::headless {
namespace {

constexpr std::uint64_t kMillisecondsPerDay = 24ull * 60 * 60 * 1000;

// Gathers the lambdas' call operators into one overload set for std::visit, so an Action
// alternative without a handler does not compile.
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

}  // namespace

void HeadlessHost::set_time_of_day(std::uint32_t milliseconds_since_midnight) {
  const std::uint64_t wanted = milliseconds_since_midnight % kMillisecondsPerDay;
  // Solves (offset + now) % day = wanted. The added day keeps the unsigned difference from going
  // below zero: wanted 1000 at now 5000 gives 86396000, and 5000 more is 1000 past midnight.
  midnight_offset_ms_ = static_cast<std::uint32_t>(
      (wanted + kMillisecondsPerDay - now_ms_ % kMillisecondsPerDay) % kMillisecondsPerDay);
}

void HeadlessHost::FailConsoleWrites(pc::ConsoleStream stream) {
  (stream == pc::ConsoleStream::kOutput ? output_fails_ : error_fails_) = true;
}

void HeadlessHost::At(std::uint64_t at_ms, Action action) {
  // The search stops at the first strictly later event, so a new 20 among 10, 20, 30 goes in just
  // before the 30.
  const auto later =
      std::upper_bound(events_.begin(), events_.end(), at_ms,
                       [](std::uint64_t at, const Event& e) { return at < e.at_ms; });
  events_.insert(later, Event{at_ms, std::move(action)});
}

std::uint32_t HeadlessHost::MillisecondsSinceMidnight() {
  return static_cast<std::uint32_t>((midnight_offset_ms_ + now_ms_) % kMillisecondsPerDay);
}

void HeadlessHost::Delay(pc::Machine& machine, std::uint32_t milliseconds) {
  const std::uint64_t end = now_ms_ + milliseconds;
  while (!events_.empty() && events_.front().at_ms <= end) {
    // An event added with a time already past must not turn the clock back.
    now_ms_ = std::max(now_ms_, events_.front().at_ms);
    DeliverDue(machine);
  }
  now_ms_ = end;
  // A guest passing its own time will reach the next event by itself; with none left, its
  // polls count on towards the end of the run.
  if (!events_.empty()) idle_polls_ = 0;
}

void HeadlessHost::Poll(pc::Machine& machine, pc::PollKind kind) {
  // Delivery comes first, so any event due, even a Wait, restarts the idle count.
  if (DeliverDue(machine) || !FindsNothingNew(machine, kind)) {
    idle_polls_ = 0;
    return;
  }
  if (++idle_polls_ < kIdlePollsUntilWaiting) return;
  idle_polls_ = 0;
  if (events_.empty()) {
    // Set before Halt, which leaves by an exception.
    script_ended_ = true;
    platform::Halt(kScriptEndedExitCode);
  }
  now_ms_ = std::max(now_ms_, events_.front().at_ms);
  DeliverDue(machine);
}

bool HeadlessHost::FindsNothingNew(pc::Machine& machine, pc::PollKind kind) const {
  switch (kind) {
    case pc::PollKind::kMouse:
      return false;
    case pc::PollKind::kMouseIdle:
    case pc::PollKind::kMouseQuietRound:
      return true;
    case pc::PollKind::kKeyboard:
      return machine.keyboard().Empty();
  }
  return true;
}

bool HeadlessHost::DeliverDue(pc::Machine& machine) {
  bool delivered = false;
  while (!events_.empty() && events_.front().at_ms <= now_ms_) {
    // Moved out and popped before it is performed, so a screenshot that throws does not stay in
    // the queue.
    const Event event = std::move(events_.front());
    events_.pop_front();
    Perform(machine, event.action);
    delivered = true;
  }
  return delivered;
}

void HeadlessHost::Perform(pc::Machine& machine, const Action& action) {
  std::visit(
      Overloaded{
          [&](const Move& move) { machine.mouse().MoveTo(move.x, move.y); },
          [&](const Button& button) { machine.mouse().SetButton(button.button, button.down); },
          [&](const Key& key) {
            if (key.extended) {
              machine.keyboard().PushExtended(key.code);
            } else {
              machine.keyboard().Push(key.code);
            }
          },
          [&](const SetTimeOfDay& time) { set_time_of_day(time.milliseconds_since_midnight); },
          [&](const Screenshot& screenshot) {
            if (!WritePng(machine.vga().Render(), screenshot.path)) {
              throw std::runtime_error("cannot write " + screenshot.path.string());
            }
          },
          [](const Wait&) {},
      },
      action);
}

bool HeadlessHost::WriteConsole(pc::ConsoleStream stream, std::string_view bytes) {
  const bool to_output = stream == pc::ConsoleStream::kOutput;
  // A failing stream returns before the text is kept, so output() and error() lack it.
  if (to_output ? output_fails_ : error_fails_) return false;
  (to_output ? output_ : error_).append(bytes);
  return !pass_through_ || process_console::Write(stream, bytes);
}

}  // namespace hosts::headless
