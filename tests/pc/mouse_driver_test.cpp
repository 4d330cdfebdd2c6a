#include "pc/mouse_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/interrupts.h"
#include "platform/run.h"

namespace {

using hosts::headless::HeadlessMachine;
using pc::MouseButton;

platform::Registers CallDriver(pc::MouseDriver& driver, std::uint16_t ax, std::uint16_t bx = 0,
                               std::uint16_t cx = 0, std::uint16_t dx = 0) {
  platform::Registers registers;
  registers.ax = ax;
  registers.bx = bx;
  registers.cx = cx;
  registers.dx = dx;
  driver.Call(registers);
  return registers;
}

class MouseDriverTest : public ::testing::Test {
 protected:
  pc::MouseDriver& driver() { return machine_.machine().mouse(); }

  HeadlessMachine machine_;
  platform::CurrentRunScope scope_{machine_.run()};
};

// Functions 1 (show) and 2 (hide) called in order on a fresh driver, and whether the pointer is
// then shown.
struct ShowHideCase {
  const char* name;
  std::vector<std::uint16_t> functions;
  bool shown;
};

void PrintTo(const ShowHideCase& c, std::ostream* out) { *out << c.name; }

class MouseDriverShowHideTest : public MouseDriverTest,
                                public ::testing::WithParamInterface<ShowHideCase> {};

TEST_P(MouseDriverShowHideTest, VisibilityCounterDecides) {
  for (const std::uint16_t function : GetParam().functions) CallDriver(driver(), function);
  EXPECT_EQ(driver().ReadPointer().shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, MouseDriverShowHideTest,
    ::testing::Values(ShowHideCase{"StartsHidden", {}, false},
                      ShowHideCase{"OneShowShows", {1}, true},
                      // Each hide needs its own show.
                      ShowHideCase{"TwoHidesNeedTwoShows", {1, 2, 2, 1}, false},
                      ShowHideCase{"SecondShowAfterTwoHidesShows", {1, 2, 2, 1, 1}, true},
                      // Showing a shown pointer is not banked against a later hide.
                      ShowHideCase{"ShowOfAShownPointerIsNotBanked", {1, 1, 2}, false}),
    [](const ::testing::TestParamInfo<ShowHideCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST_F(MouseDriverTest, PositionAndButtonStatusComeBackInBxCxDx) {
  driver().MoveTo(123, 456);
  driver().SetButton(MouseButton::kLeft, true);
  driver().SetButton(MouseButton::kMiddle, true);
  const platform::Registers answer = CallDriver(driver(), 3);
  EXPECT_EQ(answer.ax, 3);
  EXPECT_EQ(answer.bx, 0b101);
  EXPECT_EQ(answer.cx, 123);
  EXPECT_EQ(answer.dx, 456);
  // The host reads the same, and whether the pointer is drawn.
  EXPECT_EQ(driver().ReadPointer(), (pc::Pointer{false, 123, 456, 0b101}));
}

struct ClampCase {
  int x, y;
  std::uint16_t expected_x, expected_y;
};

class MouseDriverClampTest : public MouseDriverTest,
                             public ::testing::WithParamInterface<ClampCase> {};

TEST_P(MouseDriverClampTest, PositionStaysOnTheScreen) {
  driver().MoveTo(GetParam().x, GetParam().y);
  const platform::Registers answer = CallDriver(driver(), 3);
  EXPECT_EQ(answer.cx, GetParam().expected_x);
  EXPECT_EQ(answer.dx, GetParam().expected_y);
  EXPECT_EQ(driver().ReadPointer().x, GetParam().expected_x);
  EXPECT_EQ(driver().ReadPointer().y, GetParam().expected_y);
}

INSTANTIATE_TEST_SUITE_P(Edges, MouseDriverClampTest,
                         ::testing::Values(ClampCase{0, 0, 0, 0}, ClampCase{639, 479, 639, 479},
                                           ClampCase{-1, -300, 0, 0}, ClampCase{640, 480, 639, 479},
                                           ClampCase{100000, 5, 639, 5}));

TEST_F(MouseDriverTest, PressReportCountsPressesAndClearsOnlyTheCount) {
  driver().MoveTo(10, 20);
  driver().SetButton(MouseButton::kLeft, true);
  driver().SetButton(MouseButton::kLeft, false);
  driver().MoveTo(30, 40);
  driver().SetButton(MouseButton::kLeft, true);
  driver().MoveTo(50, 60);

  const platform::Registers first = CallDriver(driver(), 5, 0);
  EXPECT_EQ(first.ax, 0b001);  // the left button is still down
  EXPECT_EQ(first.bx, 2);
  EXPECT_EQ(first.cx, 30);
  EXPECT_EQ(first.dx, 40);

  // No press since: the count is 0, but CX and DX still say where the last press was.
  const platform::Registers second = CallDriver(driver(), 5, 0);
  EXPECT_EQ(second.ax, 0b001);
  EXPECT_EQ(second.bx, 0);
  EXPECT_EQ(second.cx, 30);
  EXPECT_EQ(second.dx, 40);

  driver().MoveTo(70, 80);
  driver().SetButton(MouseButton::kLeft, false);
  driver().SetButton(MouseButton::kLeft, true);
  const platform::Registers third = CallDriver(driver(), 5, 0);
  EXPECT_EQ(third.bx, 1);
  EXPECT_EQ(third.cx, 70);
  EXPECT_EQ(third.dx, 80);
}

TEST_F(MouseDriverTest, ANeverPressedButtonReportsNoPressAtTheOrigin) {
  const platform::Registers answer = CallDriver(driver(), 5, 2);
  EXPECT_EQ(answer.bx, 0);
  EXPECT_EQ(answer.cx, 0);
  EXPECT_EQ(answer.dx, 0);
}

TEST_F(MouseDriverTest, ResetSaysThreeButtonsAndCentresHidesAndForgetsPresses) {
  driver().MoveTo(5, 6);
  driver().SetButton(MouseButton::kLeft, true);
  driver().SetButton(MouseButton::kRight, true);
  driver().SetButton(MouseButton::kRight, false);
  CallDriver(driver(), 1);  // shown

  const platform::Registers answer = CallDriver(driver(), 0);
  EXPECT_EQ(answer.ax, 0xFFFF);  // a driver is installed
  EXPECT_EQ(answer.bx, 3);
  EXPECT_FALSE(driver().ReadPointer().shown);

  const platform::Registers position = CallDriver(driver(), 3);
  EXPECT_EQ(position.cx, 320);
  EXPECT_EQ(position.dx, 240);
  EXPECT_EQ(position.bx, 0b001);  // the left button is still held down
  // The presses are gone, and with them where they were.
  for (const std::uint16_t button : std::array<std::uint16_t, 3>{0, 1, 2}) {
    const platform::Registers presses = CallDriver(driver(), 5, button);
    EXPECT_EQ(presses.bx, 0) << button;
    EXPECT_EQ(presses.cx, 0) << button;
    EXPECT_EQ(presses.dx, 0) << button;
  }
}

// The counter goes back to exactly -1, however far the hides had taken it: one show shows.
TEST_F(MouseDriverTest, AfterResetOneShowShowsThePointer) {
  for (int i = 0; i < 5; ++i) CallDriver(driver(), 2);
  CallDriver(driver(), 0);
  CallDriver(driver(), 1);
  EXPECT_TRUE(driver().ReadPointer().shown);
}

// Function 4's CX and DX, read as the driver's signed coordinates, and where the pointer lands.
struct SetPositionCase {
  std::uint16_t cx, dx;
  std::uint16_t expected_x, expected_y;
};

class MouseDriverSetPositionTest : public MouseDriverTest,
                                   public ::testing::WithParamInterface<SetPositionCase> {};

TEST_P(MouseDriverSetPositionTest, MovesThePointerPinnedToTheScreen) {
  const platform::Registers answer = CallDriver(driver(), 4, 0, GetParam().cx, GetParam().dx);
  EXPECT_EQ(answer.ax, 4);  // function 4 returns nothing
  EXPECT_EQ(answer.cx, GetParam().cx);
  EXPECT_EQ(answer.dx, GetParam().dx);
  const platform::Registers position = CallDriver(driver(), 3);
  EXPECT_EQ(position.cx, GetParam().expected_x);
  EXPECT_EQ(position.dx, GetParam().expected_y);
  EXPECT_FALSE(driver().ReadPointer().shown);  // moving does not show the pointer
}

INSTANTIATE_TEST_SUITE_P(
    Positions, MouseDriverSetPositionTest,
    ::testing::Values(SetPositionCase{123, 456, 123, 456}, SetPositionCase{639, 0, 639, 0},
                      SetPositionCase{640, 480, 639, 479},
                      SetPositionCase{0xFFFF, 0xFFFF, 0, 0},      // -1, -1
                      SetPositionCase{0x8000, 0x7FFF, 0, 479}));  // -32768, 32767

TEST_F(MouseDriverTest, HoldingAButtonDownIsOnePress) {
  driver().SetButton(MouseButton::kRight, true);
  driver().SetButton(MouseButton::kRight, true);
  EXPECT_EQ(CallDriver(driver(), 5, 1).bx, 1);
}

TEST_F(MouseDriverTest, EachButtonKeepsItsOwnPresses) {
  driver().MoveTo(1, 2);
  driver().SetButton(MouseButton::kRight, true);
  driver().SetButton(MouseButton::kRight, false);
  driver().MoveTo(3, 4);
  driver().SetButton(MouseButton::kLeft, true);
  driver().SetButton(MouseButton::kLeft, false);

  const platform::Registers right = CallDriver(driver(), 5, 1);
  EXPECT_EQ(right.bx, 1);
  EXPECT_EQ(right.cx, 1);
  EXPECT_EQ(right.dx, 2);
  // Asking about the right button left the left button's presses alone.
  const platform::Registers left = CallDriver(driver(), 5, 0);
  EXPECT_EQ(left.bx, 1);
  EXPECT_EQ(left.cx, 3);
  EXPECT_EQ(left.dx, 4);
  EXPECT_EQ(CallDriver(driver(), 5, 2).bx, 0);
}

TEST_F(MouseDriverTest, UnknownButtonHasNoPresses) {
  driver().SetButton(MouseButton::kLeft, true);
  const platform::Registers answer = CallDriver(driver(), 5, 3);
  EXPECT_EQ(answer.ax, 0b001);
  EXPECT_EQ(answer.bx, 0);
}

TEST_F(MouseDriverTest, UnknownFunctionLeavesRegistersAlone) {
  platform::Registers registers;
  registers.ax = 6;  // button release information: not offered
  registers.bx = 11;
  registers.cx = 22;
  registers.dx = 33;
  driver().Call(registers);
  EXPECT_EQ(registers.ax, 6);
  EXPECT_EQ(registers.bx, 11);
  EXPECT_EQ(registers.cx, 22);
  EXPECT_EQ(registers.dx, 33);
}

TEST_F(MouseDriverTest, CallsGoToTheDeviceLogInOrder) {
  machine_.machine().log().Enable();
  CallDriver(driver(), 1);
  CallDriver(driver(), 3);
  CallDriver(driver(), 5, 0);
  CallDriver(driver(), 2);
  EXPECT_EQ(machine_.machine().log().Entries(),
            (std::vector<std::string>{"int33 ax=0001", "int33 ax=0003", "int33 ax=0005",
                                      "int33 ax=0002"}));
}

TEST_F(MouseDriverTest, CallsAreNotLoggedUnlessTheLogIsOn) {
  CallDriver(driver(), 1);
  EXPECT_TRUE(machine_.machine().log().Entries().empty());
}

// A host that notes how the driver polls it and moves the pointer at one chosen poll.
class PollRecordingHost final : public pc::Host {
 public:
  bool HasDisplay() const override { return true; }
  std::uint32_t MillisecondsSinceMidnight() override { return 0; }
  void Delay(pc::Machine&, std::uint32_t) override {}
  void Poll(pc::Machine& machine, pc::PollKind kind) override {
    kinds.push_back(kind);
    if (kinds.size() == move_at_poll) machine.mouse().MoveTo(7, 8);
  }
  bool WriteConsole(pc::ConsoleStream, std::string_view) override { return true; }

  std::vector<pc::PollKind> kinds;
  std::size_t move_at_poll = 0;
};

TEST(MouseDriverPollTest, ReadsPollTheHostAndSayWhetherAnythingChanged) {
  PollRecordingHost host;
  host.move_at_poll = 3;
  platform::Run run(host);
  pc::Machine& machine = run.machine();
  platform::CurrentRunScope scope(run);

  CallDriver(machine.mouse(), 3);     // first read: everything is new
  CallDriver(machine.mouse(), 5, 0);  // nothing since
  const platform::Registers moved = CallDriver(machine.mouse(), 3);  // moved during this poll
  CallDriver(machine.mouse(), 3);  // the move was reported: nothing new
  CallDriver(machine.mouse(), 1);  // show and hide do not poll
  CallDriver(machine.mouse(), 2);
  machine.mouse().SetButton(MouseButton::kLeft, true);
  CallDriver(machine.mouse(), 5, 0);
  CallDriver(machine.mouse(), 0);  // reset and set position do not poll, but move the pointer
  CallDriver(machine.mouse(), 3);
  CallDriver(machine.mouse(), 4, 0, 1, 1);
  CallDriver(machine.mouse(), 3);

  EXPECT_EQ(moved.cx, 7);
  EXPECT_EQ(moved.dx, 8);
  using pc::PollKind;
  EXPECT_EQ(host.kinds,
            (std::vector<PollKind>{PollKind::kMouse, PollKind::kMouseIdle, PollKind::kMouseIdle,
                                   PollKind::kMouseIdle, PollKind::kMouse, PollKind::kMouse,
                                   PollKind::kMouse}));
}

// A round of a poll loop runs from one press query of a button to the next: it is quiet, and
// the host may sleep, only when no input came in the whole round, to the mouse or the keyboard,
// no press is waiting and the program read no key. A key left in the buffer through a round is
// no news to the next.
TEST(MouseDriverPollTest, APressQueryEndsAQuietRoundOnlyWhenNothingCameSinceTheLastOne) {
  PollRecordingHost host;
  platform::Run run(host);
  pc::Machine& machine = run.machine();
  platform::CurrentRunScope scope(run);
  pc::MouseDriver& mouse = machine.mouse();
  const auto round = [&](std::uint16_t button) {
    CallDriver(mouse, 5, button);
    CallDriver(mouse, 3);
  };

  round(0);  // the first round: everything is new
  round(0);  // quiet
  round(0);
  round(1);  // the first question about button 1
  mouse.MoveTo(1, 2);
  round(0);  // moved since
  round(0);
  mouse.SetButton(MouseButton::kLeft, true);
  mouse.SetButton(MouseButton::kLeft, false);
  CallDriver(mouse, 3);  // the press is waiting, though the position was read afresh
  round(0);
  round(0);
  CallDriver(mouse, 0);  // a reset is news too
  round(0);
  round(0);
  CallDriver(mouse, 0);  // ... though the position was read afresh
  CallDriver(mouse, 3);
  round(0);
  round(0);
  machine.keyboard().Push('k');  // a key typed
  round(0);
  round(0);
  machine.keyboard().Pop();  // ... and read: there may be more to read
  round(0);
  round(0);

  using pc::PollKind;
  const PollKind quiet = PollKind::kMouseQuietRound;
  EXPECT_EQ(host.kinds, (std::vector<PollKind>{PollKind::kMouse,
                                               PollKind::kMouseIdle,  // first round
                                               quiet,
                                               PollKind::kMouseIdle,  // quiet
                                               quiet,
                                               PollKind::kMouseIdle,
                                               PollKind::kMouseIdle,
                                               PollKind::kMouseIdle,  // button 1 asked first
                                               PollKind::kMouse,
                                               PollKind::kMouseIdle,  // moved
                                               quiet,
                                               PollKind::kMouseIdle,  // quiet again
                                               PollKind::kMouse,      // read after the press
                                               PollKind::kMouseIdle,
                                               PollKind::kMouseIdle,  // the press is waiting
                                               quiet,
                                               PollKind::kMouseIdle,
                                               PollKind::kMouse,
                                               PollKind::kMouseIdle,  // after the reset
                                               quiet,
                                               PollKind::kMouseIdle,
                                               PollKind::kMouse,
                                               PollKind::kMouseIdle,
                                               PollKind::kMouseIdle,  // read after the reset
                                               quiet,
                                               PollKind::kMouseIdle,
                                               PollKind::kMouseIdle,
                                               PollKind::kMouseIdle,  // a key typed
                                               quiet,
                                               PollKind::kMouseIdle,  // still there
                                               PollKind::kMouseIdle,
                                               PollKind::kMouseIdle,  // a key read
                                               quiet,
                                               PollKind::kMouseIdle}));
}

TEST(MouseDriverThreadTest, HostThreadCanMoveThePointerWhileTheGuestReadsIt) {
  PollRecordingHost quiet_host;
  platform::Run run(quiet_host);
  pc::Machine& machine = run.machine();
  platform::CurrentRunScope scope(run);
  pc::MouseDriver& driver = machine.mouse();
  // The host moves along the diagonal; every position the guest reads must be one of its points.
  driver.MoveTo(0, 0);
  std::jthread host([&] {
    for (int i = 0; i <= 479; ++i) driver.MoveTo(i, i);
  });
  for (int i = 0; i < 1000; ++i) {
    const platform::Registers answer = CallDriver(driver, 3);
    ASSERT_EQ(answer.cx, answer.dx);
  }
  host.join();
  EXPECT_EQ(CallDriver(driver, 3).cx, 479);
}

TEST(MouseDriverThreadTest, TheHostReadsThePointerWholeWhileItMoves) {
  PollRecordingHost quiet_host;
  pc::Machine machine(quiet_host);
  pc::MouseDriver& driver = machine.mouse();
  // Moves down the diagonal lap after lap while the window thread reads: every read is one point
  // of it, never the x of one move and the y of another.
  driver.MoveTo(0, 0);
  constexpr int kLapsRead = 50;
  std::atomic<int> laps = 0;
  std::jthread mover([&] {
    while (laps < kLapsRead) {
      for (int i = 0; i < 480; ++i) driver.MoveTo(i, i);
      ++laps;
    }
  });
  int reads = 0;
  int mixed = 0;
  while (laps < kLapsRead) {
    const pc::Pointer pointer = driver.ReadPointer();
    ++reads;
    if (pointer.x != pointer.y) ++mixed;
  }
  EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
}

}  // namespace
