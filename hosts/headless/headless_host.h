#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "pc/host.h"
#include "pc/mouse_driver.h"

namespace hosts::headless {

// What a script can do at a point of virtual time.
struct Move {
  int x;
  int y;
};
struct Button {
  pc::MouseButton button;
  bool down;
};
struct Key {
  std::uint8_t code;      // the character code, or the scan code of an extended key
  bool extended = false;  // delivered as 0, then `code`
};
// The clock's time of day jumps to this; virtual time goes on from there.
struct SetTimeOfDay {
  std::uint32_t milliseconds_since_midnight;
};
// What the display shows, written as a PNG file. A file that cannot be written is a fault of
// the script, not of the program: std::runtime_error leaves the run.
struct Screenshot {
  std::filesystem::path path;
};
// Nothing happens: keeps the script, and so the run, going until this time.
struct Wait {};
using Action = std::variant<Move, Button, Key, SetTimeOfDay, Screenshot, Wait>;

// A host with no window, for tests and scripted runs.
//
// Time is virtual: it starts at 0 (and at the time of day set with set_time_of_day) and moves
// only when the guest waits (Delay) or is found waiting for input, when it jumps to the next
// scripted event. Scripted events take effect in time order, at the first Delay or poll that
// reaches their time (a Delay that spans events steps through each of them at its time).
//
// The guest counts as waiting for input once it has polled 256 times in a row finding nothing
// new: mouse calls with nothing changed, or keyboard tests with the buffer empty. The margin lets
// one pass of a poll loop, which makes several driver calls (the game's makes up to 30), see
// each event before the next one comes. A guest that passes its own time with Delay between such
// polls is left to reach the next event by its delays. Once the script holds no more events, a
// guest waiting for input (delays or not) will never get any: the host ends the run by throwing
// platform::ProgramEnded with kScriptEndedExitCode, and script_ended() tells the caller so.
//
// Console writes are kept in output() and error(), and passed on to the process's own
// standard output and standard error when asked.
class HeadlessHost final : public pc::Host {
 public:
  // No program ends with it: DOS exit codes are 0..255.
  static constexpr int kScriptEndedExitCode = -1;
  static constexpr int kIdlePollsUntilWaiting = 256;

  HeadlessHost() = default;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;
  // A host starts afresh by taking a new one's place.
  HeadlessHost& operator=(HeadlessHost&&) = default;

  void set_has_display(bool has_display) { has_display_ = has_display; }
  // The time of day now; the clock goes on from it.
  void set_time_of_day(std::uint32_t milliseconds_since_midnight);
  void set_console_pass_through(bool pass_through) { pass_through_ = pass_through; }
  // Makes every later write to `stream` fail, as a closed pipe would.
  void FailConsoleWrites(pc::ConsoleStream stream);

  // Schedules `action` at virtual time `at_ms`; events at the same time keep the order they
  // were added in. A time already past takes effect at the next Delay or poll.
  void At(std::uint64_t at_ms, Action action);

  std::uint64_t now_ms() const { return now_ms_; }
  // Scheduled events not yet delivered.
  std::size_t pending_events() const { return events_.size(); }
  bool script_ended() const { return script_ended_; }
  const std::string& output() const { return output_; }
  const std::string& error() const { return error_; }

  bool HasDisplay() const override { return has_display_; }
  std::uint32_t MillisecondsSinceMidnight() override;
  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override;
  void Poll(pc::Machine& machine, pc::PollKind kind) override;
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override;

 private:
  struct Event {
    std::uint64_t at_ms;
    Action action;
  };

  // Carries out every event due by now, in order; whether there was any.
  bool DeliverDue(pc::Machine& machine);
  void Perform(pc::Machine& machine, const Action& action);
  bool FindsNothingNew(pc::Machine& machine, pc::PollKind kind) const;

  bool has_display_ = true;
  bool pass_through_ = false;
  bool output_fails_ = false;
  bool error_fails_ = false;
  std::uint64_t now_ms_ = 0;
  // The time of day at virtual time 0.
  std::uint32_t midnight_offset_ms_ = 0;
  std::deque<Event> events_;
  int idle_polls_ = 0;
  bool script_ended_ = false;
  std::string output_;
  std::string error_;
};

}  // namespace hosts::headless
