#include "hosts/sdl/private/window_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "pc/machine.h"
#include "pc/registers.h"
#include "platform/clock.h"
#include "platform/halt.h"
#include "platform/program.h"
#include "platform/run.h"

namespace hosts::sdl {
namespace {

// A guest on a thread of its own, as the window runs it, with the window's side played by the
// test. Waits that nothing cut short would hang the test, not fail it quietly.
class WindowHostTest : public testing::Test {
 protected:
  int RunWhile(const platform::ProgramEntry& entry, const std::function<void()>& window_side) {
    int exit_code = -1;
    std::thread guest([&] { exit_code = platform::RunProgram(run_, entry); });
    window_side();
    guest.join();
    return exit_code;
  }

  std::atomic<int> window_wakes_ = 0;
  GuestLink link_{[this] { ++window_wakes_; }};
  WindowHost host_{link_, /*has_display=*/true};
  platform::Run run_{host_};
  pc::Machine& machine_ = run_.machine();
};

TEST_F(WindowHostTest, CloseRequestCutsALongDelayShortAndEndsWithExitCodeZero) {
  std::atomic<bool> waited_out = false;
  const int exit_code = RunWhile(
      [&] {
        platform::Delay(60000);
        waited_out = true;
      },
      [&] { link_.RequestEnd(0); });
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(waited_out);
}

// A quiet round sleeps until input: each input lets one poll through, and nothing else does.
// The end request's exit code is the program's, the first request's holding.
TEST_F(WindowHostTest, QuietRoundsSleepUntilInputAndAnEndRequestEndsThemWithItsExitCode) {
  std::atomic<int> polls = 0;
  const int exit_code = RunWhile(
      [&] {
        for (;;) {
          host_.Poll(machine_, pc::PollKind::kMouseQuietRound);
          ++polls;
        }
      },
      [&] {
        for (int input = 1; input <= 3; ++input) {
          link_.NoteInput();
          while (polls < input) std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(polls, 3);
        link_.RequestEnd(143);
        link_.RequestEnd(0);
      });
  EXPECT_EQ(exit_code, 143);
  EXPECT_EQ(polls, 3);
}

// Input that wakes the sleeping guest is answered once the guest has looked at it and waits
// again, by going back to sleep or by a delay: then, and not before, the window is told and
// woken.
TEST_F(WindowHostTest, InputThatWakesTheSleepingGuestIsAnsweredWhenTheGuestWaitsAgain) {
  // After each poll the guest may be asked for a delay, and may be held awake.
  std::atomic<bool> delay_next = false;
  std::atomic<bool> hold = false;
  std::atomic<bool> holding = false;
  const auto await_answer = [&] {
    while (!link_.TakeInputAnswered()) std::this_thread::yield();
  };
  const auto await_holding = [&] {
    while (!holding) std::this_thread::yield();
  };
  const int exit_code = RunWhile(
      [&] {
        for (;;) {
          host_.Poll(machine_, pc::PollKind::kMouseQuietRound);
          if (delay_next.exchange(false)) platform::Delay(1);
          holding = true;
          while (hold) std::this_thread::yield();
          holding = false;
        }
      },
      [&] {
        // Input before the guest's first sleep finds it awake.
        const int wakes_before = window_wakes_;
        while (!link_.NoteInput()) std::this_thread::yield();
        await_answer();
        // The window is woken right after the answer is given.
        while (window_wakes_ == wakes_before) std::this_thread::yield();
        EXPECT_FALSE(link_.TakeInputAnswered());

        // Held awake after the poll the input let through, the guest has not answered; let go,
        // it sleeps again and has.
        hold = true;
        EXPECT_TRUE(link_.NoteInput());
        await_holding();
        EXPECT_FALSE(link_.TakeInputAnswered());
        hold = false;
        await_answer();

        // A delay answers: held after it, the guest never sleeps for input.
        hold = true;
        delay_next = true;
        EXPECT_TRUE(link_.NoteInput());
        await_answer();
        await_holding();
        // Input now finds it awake.
        EXPECT_FALSE(link_.NoteInput());
        link_.RequestEnd(0);
        hold = false;
      });
  EXPECT_EQ(exit_code, 0);
}

// A guest whose rounds ask for the presses of two buttons and, if it reads keys, read one code
// from the keyboard buffer, is typed an extended key (two codes) once it sleeps. Its rounds go
// on while the buffer changes and a round after; the key, read or not, lets it sleep again.
class WindowHostKeyRoundsTest : public WindowHostTest {
 protected:
  // The rounds the guest made once it sleeps again after the key.
  int RoundsAfterTheKey(bool reads_keys) {
    const auto await_rounds = [&](int count) {
      while (rounds_ < count) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    const int exit_code = RunWhile(
        [&] {
          for (;;) {
            for (std::uint16_t button = 0; button < 2; ++button) {
              pc::Registers press_query{.ax = 5, .bx = button};
              machine_.mouse().Call(press_query);
            }
            if (reads_keys && machine_.keyboard().Pop()) ++codes_read_;
            ++rounds_;
          }
        },
        [&] {
          // The first round's answers are news; the second sleeps.
          await_rounds(1);
          EXPECT_EQ(rounds_, 1);
          machine_.keyboard().PushExtended(0x3B);
          link_.NoteInput();
          await_rounds(reads_keys ? 4 : 2);
          link_.RequestEnd(0);
        });
    EXPECT_EQ(exit_code, 0);
    return rounds_;
  }

  std::atomic<int> rounds_ = 0;
  std::atomic<int> codes_read_ = 0;
};

TEST_F(WindowHostKeyRoundsTest, AKeyTheGuestLeavesInTheBufferDoesNotKeepItAwake) {
  EXPECT_EQ(RoundsAfterTheKey(/*reads_keys=*/false), 2);
  EXPECT_FALSE(machine_.keyboard().Empty());
}

TEST_F(WindowHostKeyRoundsTest, AGuestThatReadsACodeARoundReadsEveryCodeBeforeItSleeps) {
  EXPECT_EQ(RoundsAfterTheKey(/*reads_keys=*/true), 4);
  EXPECT_EQ(codes_read_, 2);
}

TEST_F(WindowHostTest, TheGuestsOwnExitCodeComesBack) {
  EXPECT_EQ(RunWhile([] { platform::Halt(7); }, [] {}), 7);
}

}  // namespace
}  // namespace hosts::sdl
