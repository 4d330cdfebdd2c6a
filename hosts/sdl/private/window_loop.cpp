#include "hosts/sdl/private/window_loop.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "hosts/picture/pointer_sprite.h"

namespace hosts::sdl {
namespace {

// After the display last changed, it is read out every refresh for this many refreshes (an
// animation goes on, or the program answers input), then only a few times a second until the
// window gives input or the guest does something: a still screen is not read out 60 times a
// second for nothing.
constexpr int kFullRateReadouts = 30;
constexpr auto kStillReadoutInterval = std::chrono::milliseconds(250);
// SDL reads a gamepad only while it pumps events, and the wait on the X connection hears
// nothing of one: while a pad is plugged in, the loop looks this often.
constexpr auto kGamePadPollInterval = std::chrono::milliseconds(10);
// Once the window is hidden for the end, the loop only waits for the guest to end, which wakes
// it; it looks this often all the same.
constexpr auto kEndingLookInterval = std::chrono::milliseconds(50);

std::optional<pc::MouseButton> PcButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return pc::MouseButton::kLeft;
    case SDL_BUTTON_RIGHT:
      return pc::MouseButton::kRight;
    case SDL_BUTTON_MIDDLE:
      return pc::MouseButton::kMiddle;
    default:
      return std::nullopt;
  }
}

// The pixels of `area` of `from` into `to`.
void CopyArea(const pc::RgbImage& from, const picture::Area& area, pc::RgbImage& to) {
  constexpr int kRowBytes = pc::RgbImage::kWidth * pc::RgbImage::kBytesPerPixel;
  const int offset = area.columns.first * pc::RgbImage::kBytesPerPixel;
  const int length = (area.columns.end - area.columns.first) * pc::RgbImage::kBytesPerPixel;
  for (int y = area.rows.first; y < area.rows.end; ++y) {
    const auto start = static_cast<std::ptrdiff_t>(y) * kRowBytes + offset;
    std::copy_n(from.rgb.begin() + start, length, to.rgb.begin() + start);
  }
}

}  // namespace

picture::Area WindowLoop::AreaUnder(const pc::Pointer& pointer) {
  if (!pointer.shown) return {};
  return {{std::clamp(pointer.y, 0, pc::RgbImage::kHeight),
           std::clamp(pointer.y + picture::kPointerHeight, 0, pc::RgbImage::kHeight)},
          {std::clamp(pointer.x, 0, pc::RgbImage::kWidth),
           std::clamp(pointer.x + picture::kPointerWidth, 0, pc::RgbImage::kWidth)}};
}

WindowLoop::WindowLoop(GameWindow& window, pc::Machine& machine, GuestLink& link,
                       KeyboardMouseHost& keyboard_mouse, WindowEvents& events,
                       const EndingSignals& signals)
    : window_(window),
      machine_(machine),
      link_(link),
      keyboard_mouse_(keyboard_mouse),
      made_up_motion_(window),
      events_(events),
      signals_(signals),
      refresh_(std::chrono::duration_cast<Clock::duration>(window.refresh_interval())),
      next_readout_(events.Now()),
      last_readout_(next_readout_ - refresh_),
      last_present_(next_readout_ - refresh_) {}

void WindowLoop::Run() {
  while (!link_.Finished()) {
    if (const std::optional<int> exit_code = signals_.ExitCode()) EndGame(*exit_code);
    if (ending_) {
      events_.AwaitWake(kEndingLookInterval);
      continue;
    }
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(NextWake() - events_.Now());
    if (pads_.Connected()) wait = std::min(wait, kGamePadPollInterval);
    SDL_Event event;
    if (events_.Next(event, std::max(wait, std::chrono::milliseconds(0)))) {
      Handle(event);
      while (!ending_ && events_.Poll(event)) Handle(event);
    }
    if (ending_) continue;
    if (link_.TakeGuestActivity()) ReadAtFullRate();
    const bool answered = link_.TakeInputAnswered();
    LookAtPointer();
    const Clock::time_point now = events_.Now();
    if (answered) next_readout_ = now;
    if (answered || (answer_due_ && now >= *answer_due_)) answer_due_.reset();
    if (answer_due_) continue;
    if (now >= next_readout_) ReadDisplay(now);
    if (!to_present_.empty() && now >= last_present_ + refresh_) Present(now);
  }
}

WindowLoop::Clock::time_point WindowLoop::NextWake() const {
  if (answer_due_) return *answer_due_;
  if (!to_present_.empty()) return std::min(next_readout_, last_present_ + refresh_);
  return next_readout_;
}

// Hidden, the window is taken out of the frame the window manager put around it, and the frame
// is destroyed. SDL, handed an event of that time (the window's geometry given back to it),
// asks the X server for the window's parent and then where that parent is: when the frame is
// destroyed between the two questions, Xlib's default error handler ends the program with exit
// code 1. The screen has nothing left to be served, so from here on no event is handled at all,
// and nothing is presented.
void WindowLoop::EndGame(int exit_code) {
  if (std::exchange(ending_, true)) return;
  link_.RequestEnd(exit_code);
  window_.Hide();
}

void WindowLoop::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      EndGame(0);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_MOUSEMOTION:
      if (const auto cursor = made_up_motion_.PlayersCursor(event.motion.x, event.motion.y)) {
        MovePointer(cursor->x, cursor->y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const auto button = PcButton(event.button.button)) {
        MovePointer(event.button.x, event.button.y);
        machine_.mouse().SetButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
        InputDelivered();
      }
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      break;
    case SDL_TEXTINPUT:
      if (const auto key = TextToPc(event.text.text)) PressKey(*key, key_repeating_);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
      if (const auto pad_input = pads_.Handle(event)) {
        keyboard_mouse_.Push(*pad_input);
        InputDelivered();
      }
      break;
    default:
      break;
  }
}

void WindowLoop::HandleKey(const SDL_KeyboardEvent& key) {
  key_repeating_ = key.repeat != 0;
  if (IsFullscreenToggle(key)) {
    if (key.repeat == 0) window_.ToggleFullscreen();
    return;
  }
  if (IsScalingToggle(key)) {
    if (key.repeat == 0) {
      window_.ToggleScaling();
      to_present_ = picture::kWholeDisplay;
    }
    return;
  }
  if (const auto pc_key = KeyPressToPc(key)) PressKey(*pc_key, key_repeating_);
}

void WindowLoop::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_.Relayout();
      to_present_ = picture::kWholeDisplay;
      break;
    // The window system may have dropped the window's pixels while it was unmapped, minimised
    // or on another workspace, and shows it black or with what lay there until it is drawn.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      to_present_ = picture::kWholeDisplay;
      break;
    default:
      break;
  }
}

void WindowLoop::MovePointer(int window_x, int window_y) {
  const picture::DisplayPoint point = window_.ToDisplay(window_x, window_y);
  machine_.mouse().MoveTo(point.x, point.y);
  InputDelivered();
}

void WindowLoop::PressKey(const PcKey& key, bool repeat) {
  pc::KeyboardBuffer& keyboard = machine_.keyboard();
  // A key typed into a full buffer is lost, as on the machine.
  if (keyboard_mouse_.MayTake(key)) {
    if (repeat) {
      keyboard_mouse_.PushRepeat(key);
    } else {
      keyboard_mouse_.Push(key);
    }
  } else if (key.extended) {
    keyboard.PushExtended(key.code);
  } else {
    keyboard.Push(key.code);
  }
  InputDelivered();
}

// A guest asleep until input answers it at once: the display is looked at again when it has.
void WindowLoop::InputDelivered() {
  if (link_.NoteInput() && !answer_due_) answer_due_ = events_.Now() + refresh_;
  ReadAtFullRate();
}

// The program is about to react, so the display is read out at full rate again.
void WindowLoop::ReadAtFullRate() {
  unchanged_readouts_ = 0;
  next_readout_ = std::min(next_readout_, last_readout_ + refresh_);
}

void WindowLoop::LookAtPointer() {
  const pc::Pointer pointer = machine_.mouse().ReadPointer();
  if (pointer == pointer_) return;
  // Where it leaves and where it comes to.
  to_present_ = to_present_.Covering(AreaUnder(pointer_)).Covering(AreaUnder(pointer));
  pointer_ = pointer;
}

void WindowLoop::ReadDisplay(Clock::time_point now) {
  if (const picture::Area changed = display_.Update(machine_.vga()); !changed.empty()) {
    unchanged_readouts_ = 0;
    to_present_ = to_present_.Covering(changed);
  } else {
    ++unchanged_readouts_;
  }
  last_readout_ = now;
  next_readout_ =
      now + (unchanged_readouts_ < kFullRateReadouts ? refresh_ : kStillReadoutInterval);
}

// Outside the part to present the frame already holds the display as it is: any change there
// would have been added to that part. So only that part is copied, and the pointer drawn again.
void WindowLoop::Present(Clock::time_point now) {
  CopyArea(display_.image(), to_present_, frame_);
  if (pointer_.shown) picture::DrawPointer(frame_, pointer_.x, pointer_.y);
  window_.Present(frame_, to_present_);
  frame_log_.NotePresented(now);
  last_present_ = now;
  to_present_ = {};
}

}  // namespace hosts::sdl
