#include "hosts/sdl/window_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/clock.h"
#include "platform/halt.h"
#include "pc/machine.h"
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
      [&] { link_.RequestClose(); });
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(waited_out);
}

TEST_F(WindowHostTest, CloseRequestEndsTheGuestAtItsNextPoll) {
  std::atomic<int> polls = 0;
  const int exit_code = RunWhile(
      [&] {
        for (;;) {
          host_.Poll(machine_, pc::PollKind::kMouseIdle);
          ++polls;
        }
      },
      [&] {
        while (polls < 3) std::this_thread::yield();
        link_.RequestClose();
      });
  EXPECT_EQ(exit_code, 0);
  EXPECT_GE(polls, 3);
}

TEST_F(WindowHostTest, TheGuestsOwnExitCodeComesBack) {
  EXPECT_EQ(RunWhile([] { platform::Halt(7); }, [] {}), 7);
}

}  // namespace
}  // namespace hosts::sdl
