#include "hosts/web/web_host.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "hosts/pointer/pointer_sprite.h"
#include "hosts/web/frame.h"
#include "hosts/web/page.h"
#include "pc/machine.h"

namespace hosts::web {
namespace {

// The guest runs in the page's worker, which takes the page's input only between the guest's
// turns, so the guest gives it a short turn every few milliseconds while it looks for input (a
// click's press follows the move before it closely) and shows the display at most once a frame.
// When the mouse driver has found whole rounds of looks quiet for a while, the guest sleeps until
// input comes: it could not tell the sleep from looks that found nothing. A round that read the
// clock may be watching it, so it waits a few milliseconds at most. A guest that only looks for
// keys, or only for the mouse's position, has no quiet rounds; it waits for input for a while at
// a time once its looks have found nothing for a while. A look that finds nothing new is quick, and
// the program makes a couple of dozen of them to handle one click, so that waiting starts only once
// such looks have gone on for a while.
constexpr double kInputIntervalMs = 2.0;
constexpr double kFrameIntervalMs = 1000.0 / 60.0;
constexpr std::uint32_t kClockWatchWaitMs = 4;
constexpr double kIdleAfterMs = 20.0;
// Looks that follow one another closer than this have nothing but looking between them; a longer
// gap means the guest worked (a scramble between two button tests), so the waiting starts anew.
constexpr double kWorkBetweenPollsMs = 5.0;
constexpr std::uint32_t kIdleWaitMs = 250;
// While the guest waits, the canvas is still refreshed now and then, in case it drew meanwhile.
constexpr double kRefreshIntervalMs = 1000.0;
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
    EndIdle();
    read_clock_this_round_ = true;
    if (machine_ != nullptr) Present(*machine_);
    return PageMillisecondsSinceMidnight();
  }

  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override {
    const double start = PageNow();
    EndIdle();
    TakeInput(machine);
    Present(machine);
    const double left = static_cast<double>(milliseconds) - (PageNow() - start);
    PageSleep(static_cast<std::uint32_t>(std::max(0.0, left)));
    last_yield_ms_ = PageNow();
    TakeInput(machine);
  }

  void Poll(pc::Machine& machine, pc::PollKind kind) override {
    keys_.NotePoll(kind);
    const bool took_input = TakeInput(machine);
    // A key waiting in the buffer is news the mouse driver does not see.
    if (kind == pc::PollKind::kMouseQuietRound && !took_input && machine.keyboard().Empty()) {
      const double now = PageNow();
      if (!idle_) {
        idle_ = true;
        idle_since_ms_ = now;
      }
      quiet_rounds_ = true;
      const double quiet_ms = now - idle_since_ms_;
      if (std::exchange(read_clock_this_round_, false)) {
        WaitBriefly(machine, kClockWatchWaitMs);
      } else if (quiet_ms < kIdleAfterMs) {
        // The page counts the game as waiting once it sleeps, and a click's release may still
        // be on its way: the sleep starts only once nothing has come for a while.
        WaitBriefly(machine, static_cast<std::uint32_t>(kIdleAfterMs - quiet_ms) + 1);
      } else {
        SleepUntilInput(machine);
      }
    } else {
      PollAwake(machine, kind, took_input);
    }
    last_poll_end_ms_ = PageNow();
  }

  // Returns at once, never giving the browser a turn: the page's program builds its search on
  // that (app/CMakeLists.txt).
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    EndIdle();
    PageWriteConsole(stream, bytes);
    return true;
  }

  // The last picture of a program that ended: no pointer, since nothing drives it any more.
  void PresentEnd(pc::Machine& machine) { Show(machine, Pointer{}); }

 private:
  // Shows the display and the pointer as they now stand.
  void Present(pc::Machine& machine) {
    const pc::MouseDriver& mouse = machine.mouse();
    Show(machine, Pointer{.shown = mouse.PointerShown(), .x = mouse.x(), .y = mouse.y()});
  }

  void Show(pc::Machine& machine, Pointer pointer) {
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
          keys_.TakeKey(machine, {static_cast<std::uint8_t>(input.code), input.extended});
          break;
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

  void PollAwake(pc::Machine& machine, pc::PollKind kind, bool took_input) {
    const double now = PageNow();
    if (kind == pc::PollKind::kMouse || took_input) {
      EndIdle();
    } else if (!idle_ || now - last_poll_end_ms_ > kWorkBetweenPollsMs) {
      // Nothing new for the mouse, or a look for a key: the guest may be waiting for input.
      EndIdle();
      idle_ = true;
      idle_since_ms_ = now;
    }
    // A guest that makes quiet rounds sleeps on them instead.
    if (idle_ && !quiet_rounds_ && now - idle_since_ms_ >= kIdleAfterMs) {
      if (!waiting_ || now - last_present_ms_ >= kRefreshIntervalMs) Present(machine);
      MarkWaiting();
      PageWaitForInput(kIdleWaitMs);
      last_yield_ms_ = PageNow();
    } else if (now - last_yield_ms_ >= kInputIntervalMs) {
      if (PresentDue(machine)) Present(machine);
      PageYield();
      last_yield_ms_ = PageNow();
    }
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

  void EndIdle() {
    idle_ = false;
    quiet_rounds_ = false;
    if (waiting_) {
      waiting_ = false;
      PageSetWaiting(false);
    }
  }

  pc::Machine* machine_ = nullptr;
  keyboard_mouse::KeyboardMouse keys_;
  CanvasFrame frame_;
  Pointer shown_pointer_;
  std::uint32_t inputs_taken_ = 0;
  std::uint32_t shown_inputs_taken_ = 0;
  bool idle_ = false;          // the guest has only looked for input since idle_since_ms_
  bool waiting_ = false;       // ...for long enough that it now waits for it
  bool quiet_rounds_ = false;  // ...and has made quiet rounds meanwhile
  bool read_clock_this_round_ = false;
  double idle_since_ms_ = 0.0;
  double last_poll_end_ms_ = 0.0;
  double last_yield_ms_ = 0.0;
  double last_present_ms_ = 0.0;
  double last_frame_ms_ = 0.0;
  std::uint32_t presented_generation_ = 0;
};

}  // namespace

int RunInPage(const platform::ProgramEntry& entry, keyboard_mouse::Layout layout) {
  PageSetPointerSprite(PointerSpriteRgba(), pointer::kPointerWidth, pointer::kPointerHeight);
  WebHost host(std::move(layout));
  pc::Machine machine(host);
  host.Attach(machine);
  const int exit_code = platform::RunProgram(machine, entry);
  host.PresentEnd(machine);
  PageReportExit(exit_code);
  return exit_code;
}

}  // namespace hosts::web
