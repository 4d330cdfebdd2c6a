#include "hosts/sdl/window_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "pc/machine.h"
#include "platform/clock.h"
#include "platform/halt.h"
#include "platform/program.h"

namespace hosts::sdl {
namespace {

// A guest on a thread of its own, as the window runs it, with the window's side played by the
// test. Waits that nothing cut short would hang the test, not fail it quietly.
class WindowHostTest : public testing::Test {
 protected:
  int RunWhile(const platform::ProgramEntry& entry, const std::function<void()>& window_side) {
    int exit_code = -1;
    std::thread guest([&] { exit_code = platform::RunProgram(machine_, entry); });
    window_side();
    guest.join();
    return exit_code;
  }

  GuestLink link_;
  WindowHost host_{link_, /*has_display=*/true};
  pc::Machine machine_{host_};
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

// A key in the buffer is news the mouse driver does not see: a quiet round goes on to read it.
TEST_F(WindowHostTest, AQuietRoundWithAKeyWaitingDoesNotSleep) {
  machine_.keyboard().Push('k');
  const int exit_code = RunWhile(
      [&] {
        host_.Poll(machine_, pc::PollKind::kMouseQuietRound);
        platform::Halt(5);
      },
      [] {});
  EXPECT_EQ(exit_code, 5);
}

TEST_F(WindowHostTest, TheGuestsOwnExitCodeComesBack) {
  EXPECT_EQ(RunWhile([] { platform::Halt(7); }, [] {}), 7);
}

}  // namespace
}  // namespace hosts::sdl
