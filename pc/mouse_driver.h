#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "pc/device_log.h"
#include "pc/host.h"
#include "pc/keyboard_buffer.h"
#include "pc/registers.h"

namespace pc {

class Machine;

enum class MouseButton { kLeft, kRight, kMiddle };

// The pointer as the driver has it at one moment: whether it is drawn, where, and the buttons
// held down (bit 0 left, bit 1 right, bit 2 middle, as function 3 reports them).
struct Pointer {
  bool shown = false;
  int x = 0;
  int y = 0;
  std::uint16_t buttons = 0;

  friend bool operator==(const Pointer&, const Pointer&) = default;
};

// The mouse driver behind interrupt 33h: the pointer's visibility counter, its position, the
// button status and, per button, the presses since that button was last asked about.
//
// Input arrives from the host (MoveTo, SetButton), which may call from its own thread; the guest
// reaches the driver through Call. The state sits behind a lock, so the host may also read the
// pointer to draw it (ReadPointer, all of it under the lock at once, so that a read never mixes
// two moves) while the guest runs.
class MouseDriver {
 public:
  static constexpr int kMaxX = 639;
  static constexpr int kMaxY = 479;

  // The driver of `machine`: it asks `host` for input (handing it the machine), counts the keys
  // of `keyboard` as input too, and records its calls in `log`.
  MouseDriver(Machine& machine, Host& host, const KeyboardBuffer& keyboard, DeviceLog& log)
      : machine_(machine), host_(host), keyboard_(keyboard), log_(log) {}
  MouseDriver(const MouseDriver&) = delete;
  MouseDriver& operator=(const MouseDriver&) = delete;

  // Back to the freshly installed driver: pointer hidden in the middle of the screen, no
  // button down, no presses counted.
  void PowerOn();

  // The pointer goes to (x, y), kept inside the screen.
  void MoveTo(int x, int y);
  // A button goes down or up; going down counts as a press at the pointer's position.
  void SetButton(MouseButton button, bool down);

  // The pointer now. It is drawn when it was shown as often as it was hidden, plus once.
  Pointer ReadPointer() const;

  // Interrupt 33h with the function in AX: 0 reset, 1 show the pointer, 2 hide it, 3 position
  // and button status, 4 set the position, 5 press information of the button in BX. Other
  // functions leave the registers as they are. Functions 3 and 5 first give the host a chance to
  // deliver input, telling it whether anything changed since the previous such call, and for
  // function 5 whether nothing came since it last asked about the same button, to the mouse or
  // the keyboard, and no key was read (a program's poll loop asks for a button's presses once a
  // round), so it can wait while nothing does.
  void Call(Registers& registers);

 private:
  static constexpr int kButtons = 3;

  // A button's presses since function 5 last asked about it, and where the last one was, which
  // outlives the count.
  struct Presses {
    std::uint16_t count = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
  };

  void Reset(Registers& registers);
  void SetPosition(const Registers& registers);
  // `press_query`: function 5's button, or nothing for function 3.
  void PollHost(std::optional<std::uint16_t> press_query);
  // Under the lock: input arrived, so no press query's round is quiet.
  void NoteChangeForPressQueries();
  void ReportPosition(Registers& registers);
  void ReportPresses(Registers& registers);

  // Where a freshly installed or reset driver puts the pointer: the middle of the screen.
  static constexpr int kCentreX = (kMaxX + 1) / 2;
  static constexpr int kCentreY = (kMaxY + 1) / 2;
  static constexpr int kHidden = -1;

  // Everything the driver keeps, in one record that power-on replaces whole: a member added
  // here cannot be left out of the reset.
  struct DriverState {
    // The pointer shows while this is 0; the driver starts with it hidden.
    int visibility = kHidden;
    int x = kCentreX;
    int y = kCentreY;
    std::uint16_t buttons_down = 0;
    Presses presses[kButtons] = {};
    // Whether input arrived since function 3 or 5 last answered; true until the first answer.
    bool changed = true;
    // Per button, whether input arrived (or the driver was reset) since function 5 last polled
    // the host about that button.
    bool changed_since_press_query[kButtons] = {true, true, true};
    // Per button, the keyboard buffer's change count when function 5 last asked about that
    // button. A key typed since is input the program may yet read, and a code it read since may
    // be one of several it reads a round at a time; keys that sat unread through a whole round
    // are ones it does not read now.
    std::uint64_t keyboard_at_press_query[kButtons] = {};
  };

  Machine& machine_;
  Host& host_;
  const KeyboardBuffer& keyboard_;
  DeviceLog& log_;
  mutable std::mutex lock_;
  DriverState state_;
};

}  // namespace pc
