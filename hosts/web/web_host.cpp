#include "hosts/web/web_host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "hosts/picture/pointer_sprite.h"
#include "hosts/web/frame.h"
#include "hosts/web/private/page.h"
#include "pc/machine.h"
#include "platform/run.h"

namespace hosts::web {
namespace {

// The guest runs in the page's worker, which takes the page's input only between the guest's
// turns, so the guest gives it a short turn every few milliseconds while it looks for input (a
// click's press follows the move before it closely) and shows the display at most once a frame.
// When the mouse driver has found whole rounds of looks quiet for a while, the guest sleeps until
// input comes: it could not tell the sleep from looks that found nothing. A round that read the
// clock may be watching it, so it waits a few milliseconds at most. Only a quiet round tells that
// the guest is done with the input it took: the time its looks take says nothing, since on a
// loaded machine the worker's turns last as long as the looks the program makes to act on a
// click. A guest without quiet rounds (one that looks only for keys) is never taken to wait.
constexpr double kInputIntervalMs = 2.0;
constexpr double kFrameIntervalMs = 1000.0 / 60.0;
constexpr std::uint32_t kClockWatchWaitMs = 4;
// The page counts the game as waiting once it sleeps, and a click's release may still be on its
// way: the sleep starts only once quiet rounds have gone on for this long.
constexpr double kQuietBeforeSleepMs = 20.0;
// What a touch on the screen types while the program looks for keys and not the mouse (the
// victory screen), so that a player without a keyboard can go on: Enter.
constexpr std::uint8_t kTouchKey = 13;

// The page's numbering of what a gamepad gave (page.js: PadInput).
constexpr std::array<keyboard_mouse::PadInput, 6> kPadInputs = {
    keyboard_mouse::PadInput::kUp,   keyboard_mouse::PadInput::kDown,
    keyboard_mouse::PadInput::kLeft, keyboard_mouse::PadInput::kRight,
    keyboard_mouse::PadInput::kA,    keyboard_mouse::PadInput::kOtherButton};

pc::MouseButton ButtonOf(int page_button) {
  switch (page_button) {
    case 1:
      return pc::MouseButton::kRight;
    case 2:
      return pc::MouseButton::kMiddle;
    default:
      return pc::MouseButton::kLeft;
  }
}

class WebHost final : public pc::Host {
 public:
  explicit WebHost(keyboard_mouse::Layout layout) : keys_(std::move(layout)) {}

  void Attach(pc::Machine& machine) { machine_ = &machine; }

  bool HasDisplay() const override { return true; }

  // A program reads the clock before long work (a search) as it does around a wait, so what it
  // drew so far goes to the page first, which shows it while the work runs.
  std::uint32_t MillisecondsSinceMidnight() override {
    EndQuiet();
    read_clock_this_round_ = true;
    if (machine_ != nullptr) Present(*machine_);
    return PageMillisecondsSinceMidnight();
  }

  // The wait gives the browser its turn, once at least, and input that comes meanwhile is taken
  // as it comes: the page learns at once that the program has it (the 4-second wait at the goal
  // would hide a page whose input never arrives), and the pointer it draws follows the driver.
  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override {
    const double end = PageNow() + milliseconds;
    EndQuiet();
    TakeInput(machine);
    Present(machine);
    double left = end - PageNow();
    do {
      PageWaitForInput(static_cast<std::uint32_t>(std::ceil(std::max(0.0, left))));
      if (TakeInput(machine)) Present(machine);
      left = end - PageNow();
    } while (left > 0);
    last_yield_ms_ = PageNow();
  }

  void Poll(pc::Machine& machine, pc::PollKind kind) override {
    keys_.NotePoll(kind);
    const bool took_input = TakeInput(machine);
    if (kind == pc::PollKind::kMouse || took_input) EndQuiet();
    if (kind == pc::PollKind::kMouseQuietRound && !took_input) {
      PollQuiet(machine);
    } else {
      PollAwake(machine);
    }
  }

  // Returns at once, never giving the browser a turn: the page's program builds its search on
  // that (app/CMakeLists.txt).
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    EndQuiet();
    PageWriteConsole(stream, bytes);
    return true;
  }

  // The last picture of a program that ended: no pointer, since nothing drives it any more.
  void PresentEnd(pc::Machine& machine) { Show(machine, pc::Pointer{}); }

 private:
  // Shows the display and the pointer as they now stand.
  void Present(pc::Machine& machine) { Show(machine, machine.mouse().ReadPointer()); }

  void Show(pc::Machine& machine, pc::Pointer pointer) {
    presented_generation_ = machine.vga().pixel_generation();
    if (frame_.Compose(machine.vga().Render())) {
      PageShowFrame(frame_.rgba());
      last_frame_ms_ = PageNow();
    }
    if (pointer != shown_pointer_ || inputs_taken_ != shown_inputs_taken_) {
      PageShowPointer(pointer, inputs_taken_);
      shown_pointer_ = pointer;
      shown_inputs_taken_ = inputs_taken_;
    }
    last_present_ms_ = PageNow();
  }

  // The display goes to the page at most once a frame, and is looked at once a frame for what
  // the guest changed (its colours too). Pixels drawn since the last look go at once if no frame
  // went for a frame: an answer to input is not held back by a look that found nothing new (the
  // pointer's move that came just before a click).
  bool PresentDue(pc::Machine& machine) const {
    const double now = PageNow();
    if (now - last_present_ms_ >= kFrameIntervalMs) return true;
    return machine.vga().pixel_generation() != presented_generation_ &&
           now - last_frame_ms_ >= kFrameIntervalMs;
  }

  bool TakeInput(pc::Machine& machine) {
    bool took = false;
    PageInput input;
    while (PageTakeInput(input)) {
      took = true;
      ++inputs_taken_;
      switch (input.kind) {
        case PageInput::Kind::kMove:
          machine.mouse().MoveTo(input.x, input.y);
          break;
        case PageInput::Kind::kButtonDown:
          if (input.touch && keys_.KeysAreTheProgramsOwn(machine)) {
            machine.keyboard().Push(kTouchKey);
            break;
          }
          machine.mouse().SetButton(ButtonOf(input.button), true);
          break;
        case PageInput::Kind::kButtonUp:
          // A release of a button that is up already (a touch that typed) changes nothing.
          machine.mouse().SetButton(ButtonOf(input.button), false);
          break;
        case PageInput::Kind::kKey:
        case PageInput::Kind::kKeyRepeat: {
          const keyboard_mouse::Key key{static_cast<std::uint8_t>(input.code), input.extended};
          if (input.kind == PageInput::Kind::kKey) {
            keys_.TakeKey(machine, key);
          } else {
            keys_.TakeRepeat(machine, key);
          }
          break;
        }
        case PageInput::Kind::kPad:
          // Anything else is no input this page sends.
          if (input.code >= 0 && static_cast<std::size_t>(input.code) < kPadInputs.size()) {
            keys_.TakePad(machine, kPadInputs[static_cast<std::size_t>(input.code)]);
          }
          break;
      }
    }
    return took;
  }

  // A round of looks found nothing new: the guest waits for input.
  void PollQuiet(pc::Machine& machine) {
    const double now = PageNow();
    if (!quiet_) {
      quiet_ = true;
      quiet_since_ms_ = now;
    }
    const double quiet_ms = now - quiet_since_ms_;
    if (std::exchange(read_clock_this_round_, false)) {
      WaitBriefly(machine, kClockWatchWaitMs);
    } else if (quiet_ms < kQuietBeforeSleepMs) {
      WaitBriefly(machine, static_cast<std::uint32_t>(kQuietBeforeSleepMs - quiet_ms) + 1);
    } else {
      SleepUntilInput(machine);
    }
  }

  void PollAwake(pc::Machine& machine) {
    if (PageNow() - last_yield_ms_ < kInputIntervalMs) return;
    if (PresentDue(machine)) Present(machine);
    PageYield();
    last_yield_ms_ = PageNow();
  }

  // A wait for input of a few milliseconds at most, not marked as waiting: the guest may be
  // timing something (the next frame of a picture), or has only just gone quiet. The display is
  // shown at most once a frame.
  void WaitBriefly(pc::Machine& machine, std::uint32_t milliseconds) {
    if (PresentDue(machine)) Present(machine);
    PageWaitForInput(milliseconds);
    last_yield_ms_ = PageNow();
  }

  // Nothing the guest could see changes before input comes, so the worker sleeps until then.
  void SleepUntilInput(pc::Machine& machine) {
    Present(machine);
    MarkWaiting();
    PageWaitForInput(std::nullopt);
    last_yield_ms_ = PageNow();
  }

  void MarkWaiting() {
    if (!waiting_) {
      waiting_ = true;
      PageSetWaiting(true);
    }
  }

  void EndQuiet() {
    quiet_ = false;
    if (waiting_) {
      waiting_ = false;
      PageSetWaiting(false);
    }
  }

  pc::Machine* machine_ = nullptr;
  keyboard_mouse::KeyboardMouse keys_;
  CanvasFrame frame_;
  pc::Pointer shown_pointer_;
  std::uint32_t inputs_taken_ = 0;
  std::uint32_t shown_inputs_taken_ = 0;
  bool quiet_ = false;    // the guest's rounds of looks have found nothing since quiet_since_ms_
  bool waiting_ = false;  // ...for long enough that it sleeps until input
  bool read_clock_this_round_ = false;
  double quiet_since_ms_ = 0.0;
  double last_yield_ms_ = 0.0;
  double last_present_ms_ = 0.0;
  double last_frame_ms_ = 0.0;
  std::uint32_t presented_generation_ = 0;
};

}  // namespace

int RunInPage(const platform::ProgramEntry& entry, keyboard_mouse::Layout layout) {
  PageSetPointerSprite(PointerSpriteRgba(), picture::kPointerWidth, picture::kPointerHeight);
  WebHost host(std::move(layout));
  platform::Run run(host);
  pc::Machine& machine = run.machine();
  host.Attach(machine);
  const int exit_code = platform::RunProgram(run, entry);
  host.PresentEnd(machine);
  PageReportExit(exit_code);
  return exit_code;
}

}  // namespace hosts::web
