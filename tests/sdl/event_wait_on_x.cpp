// The window thread's wait on a real X server (run under Xvfb by on_x_server.sh): what ends it
// and what it costs while nothing does. The bounds are coarse, many times what a loaded machine
// needs and many times less than a fault takes: a wake that is lost waits out a timeout of
// 20 s, a wait that spins takes a whole core.

#include <SDL.h>
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <thread>

#include "hosts/sdl/private/event_wait.h"

namespace hosts::sdl {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kLongTimeout{20000};
// Far beyond the milliseconds a wake takes on a loaded machine, far below kLongTimeout.
constexpr milliseconds kAtOnce{5000};

std::chrono::nanoseconds ThreadProcessorTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

class EventWaitOnXTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    window_ = SDL_CreateWindow("event wait", 0, 0, 64, 48, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    wait_.emplace(window_);
  }
  void TearDown() override {
    wait_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // How long a wait took, and how many times it ended before its deadline with no event.
  struct Waited {
    Clock::duration took{};
    int cut_short = 0;
  };
  enum class Until { kCutShort, kTimeout };
  // Waits until `timeout` has passed, or until the wait is cut short, taking whatever events
  // the window system hands over on the way.
  Waited WaitFor(milliseconds timeout, Until until) {
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + timeout;
    Waited waited;
    SDL_Event event;
    for (Clock::time_point now = start; now < deadline; now = Clock::now()) {
      if (wait_->Next(event, std::chrono::ceil<milliseconds>(deadline - now)) ||
          Clock::now() >= deadline) {
        continue;
      }
      ++waited.cut_short;
      if (until == Until::kCutShort) break;
    }
    waited.took = Clock::now() - start;
    return waited;
  }

  SDL_Window* window_ = nullptr;
  std::optional<EventWait> wait_;
};

TEST_F(EventWaitOnXTest, AWakeFromAnotherThreadEndsTheWaitAtOnce) {
  std::thread guest([this] {
    std::this_thread::sleep_for(milliseconds(200));
    wait_->Wake();
  });
  const Waited waited = WaitFor(kLongTimeout, Until::kCutShort);
  guest.join();
  EXPECT_EQ(waited.cut_short, 1);
  EXPECT_LT(waited.took, kAtOnce);
}

TEST_F(EventWaitOnXTest, AWakeBeforeTheWaitEndsTheNextWaitAtOnce) {
  wait_->Wake();
  const Waited waited = WaitFor(kLongTimeout, Until::kCutShort);
  EXPECT_EQ(waited.cut_short, 1);
  EXPECT_LT(waited.took, kAtOnce);
}

TEST_F(EventWaitOnXTest, AWakeFromASignalHandlerEndsTheWaitAtOnce) {
  wait_->WakeFromSignal();
  const Waited waited = WaitFor(kLongTimeout, Until::kCutShort);
  EXPECT_EQ(waited.cut_short, 1);
  EXPECT_LT(waited.took, kAtOnce);
}

// With nothing to end it, a wait sleeps its whole timeout, and its thread uses well under 5 % of
// a core meanwhile.
TEST_F(EventWaitOnXTest, WithNothingToEndItTheWaitSleepsItsWholeTimeout) {
  constexpr milliseconds kTimeout{1000};
  const std::chrono::nanoseconds used_before = ThreadProcessorTime();
  const Waited waited = WaitFor(kTimeout, Until::kTimeout);
  const std::chrono::nanoseconds used = ThreadProcessorTime() - used_before;
  EXPECT_EQ(waited.cut_short, 0);
  EXPECT_GE(waited.took, kTimeout);
  EXPECT_LT(used, kTimeout / 20);
}

}  // namespace
}  // namespace hosts::sdl
