#include "hosts/sdl/private/window_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "hosts/sdl/private/ending_signals.h"
#include "hosts/sdl/private/game_window.h"
#include "hosts/sdl/private/guest_link.h"
#include "hosts/sdl/private/keyboard_mouse_host.h"
#include "hosts/sdl/private/window_events.h"
#include "hosts/sdl/private/window_host.h"
#include "pc/machine.h"
#include "pc/registers.h"

namespace hosts::sdl {
namespace {

using Clock = WindowEvents::Clock;
using std::chrono::milliseconds;

constexpr auto kRefresh = std::chrono::nanoseconds(1'000'000'000 / 60);
// Long after the display last changed: the loop has settled into its rest.
constexpr milliseconds kAtRest{3000};

// One wait of the loop: from when to when, how long it asked for, and what it had handed to the
// machine when it began.
struct Wait {
  Clock::time_point start;
  Clock::time_point end;
  milliseconds timeout{};
  bool events_queued = false;
  pc::Pointer pointer;
};

struct Presented {
  Clock::time_point when;
  picture::Area area;
};

// The window system, the window and the clock, played from a script of events and steps (the
// guest drawing, the window's pixels lost) at moments of virtual time. The clock moves only while
// the loop waits: to the next step due, or to the end of the wait. The window is the display at
// one window pixel a display pixel, and keeps what was presented, as a window's pixels do.
class ScriptedWindow final : public GameWindow, public WindowEvents {
 public:
  explicit ScriptedWindow(Clock::time_point start) : now_(start) {}

  void At(Clock::time_point when, const SDL_Event& event) { Add(when, event); }
  void At(Clock::time_point when, std::function<void()> step) { Add(when, std::move(step)); }
  // What the window shows at display pixel (x, y): 0xRRGGBB.
  std::uint32_t Shows(int x, int y) const {
    const auto at =
        static_cast<std::size_t>((y * pc::RgbImage::kWidth + x) * pc::RgbImage::kBytesPerPixel);
    return (std::uint32_t{shown_.rgb[at]} << 16) | (std::uint32_t{shown_.rgb[at + 1]} << 8) |
           shown_.rgb[at + 2];
  }
  // The window system lets the window's pixels go, as on an unmap.
  void LoseThePixels() { shown_ = pc::RgbImage{}; }

  const std::vector<Wait>& waits() const { return waits_; }
  const std::vector<Presented>& presents() const { return presents_; }
  std::optional<Clock::time_point> hidden_at() const { return hidden_at_; }
  std::optional<Clock::time_point> relaid_out_at() const { return relaid_out_at_; }
  // Each wait records where this driver has the pointer as it begins.
  void WatchPointerOf(const pc::MouseDriver& mouse) { mouse_ = &mouse; }

  // WindowEvents.
  Clock::time_point Now() const override { return now_; }
  bool Next(SDL_Event& event, milliseconds timeout) override {
    BeginWait(timeout);
    if (Poll(event)) return EndWait(true);
    if (woken_.exchange(false)) return EndWait(false);
    const Clock::time_point deadline = now_ + timeout;
    while (!steps_.empty() && steps_.front().when <= deadline) {
      Step step = TakeFirstStep();
      if (const auto* arriving = std::get_if<SDL_Event>(&step.what)) {
        event = *arriving;
        return EndWait(true);
      }
      std::get<std::function<void()>>(step.what)();
      if (woken_.exchange(false)) return EndWait(false);
    }
    now_ = deadline;
    return EndWait(false);
  }
  bool Poll(SDL_Event& event) override {
    if (steps_.empty() || steps_.front().when > now_) return false;
    const auto* arriving = std::get_if<SDL_Event>(&steps_.front().what);
    if (arriving == nullptr) return false;
    event = *arriving;
    steps_.erase(steps_.begin());
    return true;
  }
  // Steps go on while the loop waits for a wake alone; events stay queued, handed to nobody.
  void AwaitWake(milliseconds timeout) override {
    BeginWait(timeout);
    const Clock::time_point deadline = now_ + timeout;
    for (auto step = steps_.begin(); !woken_ && step != steps_.end() && step->when <= deadline;) {
      if (std::holds_alternative<SDL_Event>(step->what)) {
        ++step;
        continue;
      }
      now_ = std::max(now_, step->when);
      auto run = std::get<std::function<void()>>(std::move(step->what));
      step = steps_.erase(step);
      run();
    }
    if (!woken_.exchange(false)) now_ = deadline;
    EndWait(false);
  }
  void Wake() override { woken_ = true; }
  void WakeFromSignal() override { woken_ = true; }

  // GameWindow.
  void Present(const pc::RgbImage& image, picture::Area area) override {
    presents_.push_back({now_, area});
    for (int y = area.rows.first; y < area.rows.end; ++y) {
      const auto row = static_cast<std::ptrdiff_t>(y) * pc::RgbImage::kWidth;
      std::copy(image.rgb.begin() + (row + area.columns.first) * pc::RgbImage::kBytesPerPixel,
                image.rgb.begin() + (row + area.columns.end) * pc::RgbImage::kBytesPerPixel,
                shown_.rgb.begin() + (row + area.columns.first) * pc::RgbImage::kBytesPerPixel);
    }
  }
  picture::DisplayPoint ToDisplay(int window_x, int window_y) const override {
    return {window_x, window_y};
  }
  void Relayout() override { relaid_out_at_ = now_; }
  void ToggleFullscreen() override {}
  void ToggleScaling() override {}
  void Hide() override { hidden_at_ = now_; }
  std::chrono::nanoseconds refresh_interval() const override { return kRefresh; }
  std::optional<CursorPlace> Cursor() const override { return std::nullopt; }

 private:
  // A loop that waits this many times in a row without its clock moving, an event or a wake
  // spins: the script is played out to its end, and the test fails.
  static constexpr int kMostIdleWaitsAtOneMoment = 1000;

  struct Step {
    Clock::time_point when;
    std::variant<SDL_Event, std::function<void()>> what;
  };

  template <typename What>
  void Add(Clock::time_point when, What what) {
    // After the steps already due then: a script's steps of one moment come in its order.
    const auto after =
        std::upper_bound(steps_.begin(), steps_.end(), when,
                         [](Clock::time_point t, const Step& s) { return t < s.when; });
    steps_.insert(after, Step{when, std::move(what)});
  }

  void BeginWait(milliseconds timeout) {
    waits_.push_back({now_, now_, timeout, QueuedEvent(),
                      mouse_ != nullptr ? mouse_->ReadPointer() : pc::Pointer{}});
  }
  bool EndWait(bool handed_an_event) {
    Wait& wait = waits_.back();
    wait.end = now_;
    const bool idle = !handed_an_event && wait.end == wait.start && wait.timeout.count() == 0;
    idle_waits_ = idle ? idle_waits_ + 1 : 0;
    if (idle_waits_ == kMostIdleWaitsAtOneMoment) {
      ADD_FAILURE() << "the loop spins: " << idle_waits_ << " waits of no time in a row";
      PlayOut();
    }
    return handed_an_event;
  }
  bool QueuedEvent() const {
    return std::any_of(steps_.begin(), steps_.end(), [&](const Step& step) {
      return step.when <= now_ && std::holds_alternative<SDL_Event>(step.what);
    });
  }
  // The script's first step, taken from it, the clock moved on to its moment.
  Step TakeFirstStep() {
    Step step = std::move(steps_.front());
    steps_.erase(steps_.begin());
    now_ = std::max(now_, step.when);
    return step;
  }
  // Every step left, as if their moments had all come.
  void PlayOut() {
    while (!steps_.empty()) {
      Step step = TakeFirstStep();
      if (auto* run = std::get_if<std::function<void()>>(&step.what)) (*run)();
    }
  }

  Clock::time_point now_;
  std::vector<Step> steps_;
  std::atomic<bool> woken_ = false;
  int idle_waits_ = 0;
  std::vector<Wait> waits_;
  std::vector<Presented> presents_;
  std::optional<Clock::time_point> hidden_at_;
  std::optional<Clock::time_point> relaid_out_at_;
  pc::RgbImage shown_;
  const pc::MouseDriver* mouse_ = nullptr;
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

SDL_Event Motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Button(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

// The colours the standard palette gives the values the guest draws with here.
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kRed = 0xAA0000;

// The window loop alone on the test's thread: the machine with no guest running, the guest's side
// played by the script's steps, and the loop run until the script ends, when the guest is said
// to have finished.
class WindowLoopTest : public testing::Test {
 protected:
  static constexpr Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(1);

  WindowLoopTest() {
    window_.WatchPointerOf(machine_.mouse());
    // The guest's first picture: the screen blue, as it stands when the loop starts.
    machine_.vga().SetMode(pc::VideoMode::kPlanar640x480);
    Draw(0, 0, 639, 479, kBlueValue);
  }

  static Clock::time_point At(milliseconds since_start) { return kStart + since_start; }

  // The guest draws a box of `value` on the display.
  void Draw(int x1, int y1, int x2, int y2, std::uint8_t value) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) machine_.vga().SetPixel(x, y, value);
    }
  }
  void ShowPointer() {
    pc::Registers show{.ax = 1};
    machine_.mouse().Call(show);
  }

  // Runs the loop until `end`, when the guest finishes.
  void RunUntil(milliseconds end) {
    window_.At(At(end), [this] { link_.MarkFinished(); });
    WindowLoop(window_, machine_, link_, keyboard_mouse_, window_, signals_).Run();
  }

  std::vector<Presented> PresentsAt(milliseconds when) const {
    std::vector<Presented> at;
    std::copy_if(window_.presents().begin(), window_.presents().end(), std::back_inserter(at),
                 [&](const Presented& p) { return p.when == At(when); });
    return at;
  }
  std::vector<Wait> WaitsBetween(milliseconds from, milliseconds to) const {
    std::vector<Wait> between;
    std::copy_if(window_.waits().begin(), window_.waits().end(), std::back_inserter(between),
                 [&](const Wait& w) { return w.start >= At(from) && w.start < At(to); });
    return between;
  }

  static constexpr std::uint8_t kBlueValue = 1;
  static constexpr std::uint8_t kRedValue = 4;

  ScriptedWindow window_{kStart};
  GuestLink link_{[this] { window_.Wake(); }};
  WindowHost window_host_{link_, /*has_display=*/true};
  KeyboardMouseHost keyboard_mouse_{window_host_, {}};
  pc::Machine machine_{keyboard_mouse_};
  EndingSignals signals_{window_};
};

TEST_F(WindowLoopTest, TheFirstPictureIsPresentedAtOnce) {
  RunUntil(kAtRest);
  ASSERT_FALSE(window_.presents().empty());
  EXPECT_EQ(window_.presents().front().when, At(milliseconds(0)));
  EXPECT_EQ(window_.presents().front().area, picture::kWholeDisplay);
  EXPECT_EQ(window_.Shows(320, 240), kBlue);
}

// A still screen is read out a few times a second: rarely, but often enough that what a busy
// guest draws without a word to the host is shown within a quarter of a second.
TEST_F(WindowLoopTest, AtRestTheLoopWakesFewerThanTenTimesASecondAndStillSeesChanges) {
  constexpr milliseconds kRestEnd = kAtRest + milliseconds(3000);
  constexpr milliseconds kDrawn = kRestEnd - milliseconds(100);
  window_.At(At(kDrawn), [this] { Draw(100, 100, 199, 199, kRedValue); });
  RunUntil(kRestEnd + milliseconds(300));

  const std::vector<Wait> at_rest = WaitsBetween(kAtRest, kDrawn);
  EXPECT_LT(at_rest.size(), 10u * (kDrawn - kAtRest) / milliseconds(1000));
  for (const Wait& wait : at_rest) EXPECT_EQ(wait.end - wait.start, wait.timeout);
  const auto shown = std::find_if(window_.presents().begin(), window_.presents().end(),
                                  [&](const Presented& p) { return p.when >= At(kDrawn); });
  ASSERT_NE(shown, window_.presents().end());
  EXPECT_LE(shown->when, At(kDrawn + milliseconds(250)) + kRefresh);
  EXPECT_EQ(window_.Shows(150, 150), kRed);
}

// The window system may have let the window's pixels go; the event that says so is answered by
// presenting the whole display at once.
struct ShownAgain {
  const char* what;
  SDL_WindowEventID event;

  friend void PrintTo(const ShownAgain& shown_again, std::ostream* out) {
    *out << shown_again.what;
  }
};

class WindowShownAgainTest : public WindowLoopTest,
                             public testing::WithParamInterface<ShownAgain> {};

TEST_P(WindowShownAgainTest, IsPresentedWholeAtOnce) {
  window_.At(At(kAtRest), [this] { window_.LoseThePixels(); });
  window_.At(At(kAtRest), WindowEvent(GetParam().event));
  RunUntil(kAtRest + milliseconds(300));

  const std::vector<Presented> presented = PresentsAt(kAtRest);
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_EQ(presented[0].area, picture::kWholeDisplay);
  EXPECT_EQ(window_.Shows(0, 0), kBlue);
  EXPECT_EQ(window_.Shows(639, 479), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowShownAgainTest,
                         testing::Values(ShownAgain{"Exposed", SDL_WINDOWEVENT_EXPOSED},
                                         ShownAgain{"MappedAgain", SDL_WINDOWEVENT_SHOWN},
                                         ShownAgain{"Restored", SDL_WINDOWEVENT_RESTORED},
                                         ShownAgain{"Resized", SDL_WINDOWEVENT_SIZE_CHANGED}),
                         [](const testing::TestParamInfo<ShownAgain>& param_info) {
                           return std::string(param_info.param.what);
                         });

TEST_F(WindowLoopTest, AResizedWindowIsLaidOutAgainBeforeItIsPresented) {
  window_.At(At(kAtRest), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  RunUntil(kAtRest + milliseconds(300));
  EXPECT_EQ(window_.relaid_out_at(), At(kAtRest));
  EXPECT_EQ(PresentsAt(kAtRest).size(), 1u);
}

// Events that came together are all handed to the machine before the loop looks at the display
// or waits again: one frame shows where they left the pointer, and no wait begins while any is
// queued.
TEST_F(WindowLoopTest, QueuedEventsAreAllHandledBeforeTheLoopPresentsOrWaits) {
  ShowPointer();
  window_.At(At(kAtRest), Motion(100, 100));
  window_.At(At(kAtRest), Motion(200, 150));
  window_.At(At(kAtRest), Button(SDL_MOUSEBUTTONDOWN, 300, 200));
  window_.At(At(kAtRest), Button(SDL_MOUSEBUTTONUP, 300, 200));
  RunUntil(kAtRest + milliseconds(300));

  for (const Wait& wait : window_.waits()) EXPECT_FALSE(wait.events_queued);
  const std::vector<Presented> presented = PresentsAt(kAtRest);
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_NE(window_.Shows(300, 200), kBlue) << "no pointer drawn where the events left it";
  EXPECT_EQ(window_.Shows(100, 100), kBlue);
  const std::vector<Wait> after = WaitsBetween(kAtRest, kAtRest + milliseconds(1));
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front().pointer.x, 300);
  EXPECT_EQ(after.front().pointer.y, 200);
  pc::Registers presses{.ax = 5, .bx = 0};
  machine_.mouse().Call(presses);
  EXPECT_EQ(presses.bx, 1);
}

// The guest says it did something while the loop sleeps at rest: the wait ends then, and what it
// drew is read out and presented at that moment, not at the next look of a still screen.
TEST_F(WindowLoopTest, AWakeFromTheGuestEndsTheWaitAndItsPictureIsPresentedAtOnce) {
  constexpr milliseconds kWoken = kAtRest + milliseconds(110);
  window_.At(At(kWoken), [this] {
    Draw(100, 100, 199, 199, kRedValue);
    link_.NoteGuestActivity();
  });
  RunUntil(kWoken + milliseconds(300));

  const auto woken = std::find_if(window_.waits().begin(), window_.waits().end(),
                                  [&](const Wait& w) { return w.end >= At(kWoken); });
  ASSERT_NE(woken, window_.waits().end());
  EXPECT_EQ(woken->end, At(kWoken));
  EXPECT_LT(woken->end - woken->start, woken->timeout);
  const std::vector<Presented> presented = PresentsAt(kWoken);
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_EQ(window_.Shows(150, 150), kRed);
}

// A guest that draws all the time without a word to the host (a long search's animation): every
// refresh presents once, no two frames within one refresh and none skipped.
TEST_F(WindowLoopTest, AnAnimationIsPresentedOnceEveryRefresh) {
  constexpr milliseconds kFrom = kAtRest;
  constexpr milliseconds kTo = kAtRest + milliseconds(1000);
  for (milliseconds t = kFrom; t < kTo; t += milliseconds(2)) {
    const int x = static_cast<int>((t - kFrom) / milliseconds(2)) % 640;
    window_.At(At(t), [this, x] { Draw(x, 0, x, 19, kRedValue); });
  }
  RunUntil(kTo);

  std::vector<Clock::time_point> times;
  for (const Presented& p : window_.presents()) {
    if (p.when >= At(kFrom + milliseconds(300)) && p.when < At(kTo)) times.push_back(p.when);
  }
  ASSERT_GT(times.size(), 2u);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], kRefresh);
    EXPECT_LE(times[i] - times[i - 1], 2 * kRefresh);
  }
}

// Closed, the window is hidden at once and the guest asked to end; from then on no event reaches
// the machine and nothing is presented, whatever the guest draws until it ends.
TEST_F(WindowLoopTest, AClosedWindowHidesAtOnceAndHandlesAndPresentsNothingMore) {
  window_.At(At(kAtRest), Quit());
  window_.At(At(kAtRest), Motion(10, 10));
  window_.At(At(kAtRest + milliseconds(50)), [this] {
    Draw(100, 100, 199, 199, kRedValue);
    link_.NoteGuestActivity();
  });
  RunUntil(kAtRest + milliseconds(500));

  EXPECT_EQ(window_.hidden_at(), At(kAtRest));
  EXPECT_EQ(link_.RequestedExitCode(), 0);
  EXPECT_LT(window_.presents().back().when, At(kAtRest));
  EXPECT_NE(machine_.mouse().ReadPointer().x, 10);
}

}  // namespace
}  // namespace hosts::sdl
