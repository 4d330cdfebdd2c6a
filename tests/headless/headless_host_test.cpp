/*
 * Checks the headless host's simulated clock and scripted input by running small guest programs on
 * an emulated PC. Each test that uses a script queues its events with At before Run, since the
 * guest receives them only as it waits, polls or delays. The clock moves in simulated
 * milliseconds, so a script lasting a minute needs no such wait in real time. Results are read
 * after Run returns, from its RunResult, from the host and machine, or from locals the guest
 * captured by reference.
 */
#include "hosts/headless/headless_host.h"

#include <gtest/gtest.h>

#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/halt.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"

namespace {

using hosts::headless::Button;
using hosts::headless::HeadlessHost;
using hosts::headless::HeadlessMachine;
using hosts::headless::Key;
using hosts::headless::Move;
using hosts::headless::RunResult;
using hosts::headless::SetTimeOfDay;
using hosts::headless::Wait;

struct Sighting {
  std::uint16_t x, y;
  std::uint64_t at_ms;
  // Compares the time as well as the position, so a pointer move delivered at the wrong moment
  // fails the test.
  friend bool operator==(const Sighting&, const Sighting&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print mismatched sightings
// legibly.
void PrintTo(const Sighting& s, std::ostream* out) {
  *out << '(' << s.x << ',' << s.y << ")@" << s.at_ms;
}

// A guest that reads the pointer position over and over, noting each new one and when it came,
// the way a poll loop does.
std::vector<Sighting> WatchPointer(HeadlessMachine& machine) {
  std::vector<Sighting> seen;
  // The loop has no exit of its own: Run returns because the host ends the guest once the script
  // is used up. The list lives outside the lambda, so what was gathered up to then survives.
  machine.Run([&] {
    for (;;) {
      platform::Registers registers;
      // Mouse function 3 returns the pointer position in CX and DX.
      registers.ax = 3;
      machine.machine().mouse().Call(registers);
      const Sighting now{registers.cx, registers.dx, machine.host().now_ms()};
      // Time is left out of this check; otherwise a pointer at rest would add an entry whenever
      // the clock moved.
      if (seen.empty() || seen.back().x != now.x || seen.back().y != now.y) seen.push_back(now);
    }
  });
  return seen;
}

TEST(HeadlessHostTest, WaitingGuestSeesEachEventAtItsTimeThenTheRunEnds) {
  HeadlessMachine machine;
  machine.host().At(0, Move{1, 1});
  machine.host().At(1000, Move{2, 2});
  machine.host().At(1000, Move{3, 3});  // same time: delivered together, in order
  machine.host().At(60000, Move{4, 4});
  // Move{2, 2} is missing because Move{3, 3} replaces it before the guest can read again.
  EXPECT_EQ(WatchPointer(machine), (std::vector<Sighting>{{1, 1, 0}, {3, 3, 1000}, {4, 4, 60000}}));
  EXPECT_TRUE(machine.host().script_ended());
  EXPECT_EQ(machine.host().now_ms(), 60000u);
}

TEST(HeadlessHostTest, ScriptEndedIsReportedWithItsOwnExitCode) {
  HeadlessMachine machine;
  // With nothing scripted no key can ever come, so the host has to end the wait.
  const RunResult result = machine.Run([] { platform::ReadKey(); });
  EXPECT_EQ(result.exit_code, HeadlessHost::kScriptEndedExitCode);
  EXPECT_TRUE(result.script_ended);
}

TEST(HeadlessHostTest, ProgramThatEndsItselfIsNotScriptEnded) {
  HeadlessMachine machine;
  // This is the last event, yet script_ended stays false: the flag tells that the host stopped the
  // program, not that the queue is empty.
  machine.host().At(10, Key{'k'});
  const RunResult result = machine.Run([] {
    platform::ReadKey();
    platform::Halt(7);
  });
  EXPECT_EQ(result.exit_code, 7);
  EXPECT_FALSE(result.script_ended);
}

TEST(HeadlessHostTest, GuestPassingItsOwnTimeIsNotJumpedAhead) {
  // Tests for a key every 100 ms, as a colour cycle does: the key must come at its own time.
  HeadlessMachine machine;
  machine.host().At(5000, Key{'k'});
  int steps = 0;
  machine.Run([&] {
    do {
      ++steps;
      platform::Delay(100);
    } while (!platform::KeyPressed());
  });
  // 50 delays of 100 ms reach 5000 ms; had polling skipped ahead to the key, the count would be
  // lower.
  EXPECT_EQ(steps, 50);
}

TEST(HeadlessHostTest, GuestPassingItsOwnTimeWithNoInputLeftIsEnded) {
  HeadlessMachine machine;
  const RunResult result = machine.Run([] {
    for (;;) {
      platform::Delay(100);
      platform::KeyPressed();
    }
  });
  EXPECT_TRUE(result.script_ended);
  // Each pass takes 100 ms and polls once, so the run ends on the poll that reaches the idle
  // limit.
  EXPECT_EQ(machine.host().now_ms(), 100u * HeadlessHost::kIdlePollsUntilWaiting);
}

TEST(HeadlessHostTest, WaitEventKeepsTheRunGoingUntilItsTime) {
  HeadlessMachine machine;
  // Wait brings no input, so ReadKey stays blocked and only the end of the run moves to 9000 ms.
  machine.host().At(9000, Wait{});
  machine.Run([] { platform::ReadKey(); });
  EXPECT_EQ(machine.host().now_ms(), 9000u);
}

TEST(HeadlessHostTest, DelaySpanningEventsDeliversEachAtItsTime) {
  HeadlessMachine machine;
  machine.host().At(100, Move{50, 60});
  machine.host().At(200, Button{pc::MouseButton::kLeft, true});
  machine.host().At(300, Move{70, 80});
  platform::Registers press;
  machine.Run([&] {
    platform::Delay(1000);
    // Mouse function 5 takes a button number in BX (0 is left) and returns its press count there,
    // with the position of the last press in CX and DX.
    press.ax = 5;
    press.bx = 0;
    machine.machine().mouse().Call(press);
  });
  EXPECT_EQ(press.bx, 1);
  EXPECT_EQ(press.cx, 50);  // where the pointer was when the button went down
  EXPECT_EQ(press.dx, 60);
  EXPECT_EQ(machine.machine().mouse().ReadPointer().x, 70);
}

TEST(HeadlessHostTest, TimeOfDayCanBeSetByTheScript) {
  HeadlessMachine machine;
  machine.host().set_time_of_day(1000);
  machine.host().At(500, SetTimeOfDay{10 * 3600 * 1000});
  std::uint32_t start = 0, later = 0;
  machine.Run([&] {
    start = machine.host().MillisecondsSinceMidnight();
    platform::Delay(700);
    later = machine.host().MillisecondsSinceMidnight();
  });
  EXPECT_EQ(start, 1000u);
  // The clock is set at 500 ms and read at 700 ms, hence 200 ms past ten o'clock.
  EXPECT_EQ(later, 10u * 3600 * 1000 + 200);
}

TEST(HeadlessHostTest, ConsoleIsCapturedPerStream) {
  HeadlessMachine machine;
  const RunResult result = machine.Run([] {
    platform::WriteNumber(42, 4);
    platform::WriteLineBreak();
    platform::WriteErrorLine("oops");
  });
  EXPECT_EQ(result.exit_code, 0);
  // The field width of 4 pads 42 with two spaces on the left.
  EXPECT_EQ(result.output, "  42\r\n");
  EXPECT_EQ(result.error, "oops\r\n");
}

TEST(HeadlessHostTest, FailingOutputEndsTheProgramWithRuntimeError101) {
  HeadlessMachine machine;
  // Only the output stream fails, so the error message can still be captured on the other one.
  machine.host().FailConsoleWrites(pc::ConsoleStream::kOutput);
  const RunResult result = machine.Run([] { platform::WriteText("x"); });
  EXPECT_EQ(result.exit_code, 101);
  EXPECT_EQ(result.output, "");
  EXPECT_TRUE(result.error.starts_with("Runtime error 101 at ")) << result.error;
}

TEST(HeadlessHostTest, DisplayCanBeTakenAway) {
  HeadlessHost host;
  EXPECT_TRUE(host.HasDisplay());
  host.set_has_display(false);
  EXPECT_FALSE(host.HasDisplay());
}

}  // namespace
