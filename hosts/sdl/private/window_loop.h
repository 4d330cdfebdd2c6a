#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

#include "hosts/picture/area.h"
#include "hosts/picture/display_readout.h"
#include "hosts/sdl/private/ending_signals.h"
#include "hosts/sdl/private/frame_log.h"
#include "hosts/sdl/private/game_pads.h"
#include "hosts/sdl/private/game_window.h"
#include "hosts/sdl/private/guest_link.h"
#include "hosts/sdl/private/key_map.h"
#include "hosts/sdl/private/keyboard_mouse_host.h"
#include "hosts/sdl/private/made_up_motion.h"
#include "hosts/sdl/private/window_events.h"
#include "pc/machine.h"
#include "pc/rgb_image.h"

namespace hosts::sdl {

// The window thread's work while the guest runs. It hands the window's mouse and keyboard input
// straight to the machine's driver and keyboard buffer (both safe to feed from this thread), as
// the hardware's interrupts would even while the program is busy. It reads the display out of
// the adapter (whose readout is safe from this thread too) and presents it with the pointer
// over it, at most once a refresh and only when something on it changed, so a still screen
// costs next to nothing.
class WindowLoop {
 public:
  // Arrow and click keys the keyboard mouse may take, and the gamepads, go to `keyboard_mouse`;
  // `events` are the ones the guest's side and `signals` wake, and the loop's clock.
  WindowLoop(GameWindow& window, pc::Machine& machine, GuestLink& link,
             KeyboardMouseHost& keyboard_mouse, WindowEvents& events, const EndingSignals& signals);

  // Returns once the guest has ended.
  void Run();

 private:
  using Clock = WindowEvents::Clock;

  // The guest is asked to end with `exit_code`, and the window goes at once; from then on the
  // loop handles no event and only waits for the guest to end.
  void EndGame(int exit_code);
  void Handle(const SDL_Event& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void MovePointer(int window_x, int window_y);
  // `repeat`: the keyboard's repeat of the key held down.
  void PressKey(const PcKey& key, bool repeat);
  void InputDelivered();
  void ReadAtFullRate();
  void LookAtPointer();
  void ReadDisplay(Clock::time_point now);
  void Present(Clock::time_point now);
  // The part of the display the pointer covers.
  static picture::Area AreaUnder(const pc::Pointer& pointer);
  Clock::time_point NextWake() const;

  GameWindow& window_;
  pc::Machine& machine_;
  GuestLink& link_;
  KeyboardMouseHost& keyboard_mouse_;
  GamePads pads_;
  MadeUpMotionFilter made_up_motion_;
  WindowEvents& events_;
  const EndingSignals& signals_;
  FrameLog frame_log_;
  const Clock::duration refresh_;

  picture::DisplayReadout display_;
  // The display with the pointer over it, as last presented.
  pc::RgbImage frame_;
  pc::Pointer pointer_;
  bool ending_ = false;
  // Whether the latest key went down again by the keyboard's repeat: the text it types, which
  // comes after it, is a repeat too.
  bool key_repeating_ = false;
  // The part of the display to present again; at first all of it.
  picture::Area to_present_ = picture::kWholeDisplay;
  int unchanged_readouts_ = 0;
  // While the guest answers input that woke it, and a refresh at most: the window waits for the
  // answer before it reads the display or presents, so that the first frame shows all of it.
  std::optional<Clock::time_point> answer_due_;
  Clock::time_point next_readout_;
  Clock::time_point last_readout_;
  Clock::time_point last_present_;
};

}  // namespace hosts::sdl
