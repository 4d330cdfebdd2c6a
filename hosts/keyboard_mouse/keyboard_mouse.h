#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "hosts/keyboard_mouse/target_navigation.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace hosts::keyboard_mouse {

// The places of the program's screen a player points at, handed to the host by the entry point.
struct Layout {
  std::vector<TargetRect> targets;
  // The video mode of the screen the targets lie on. In any other (a picture of its own, which
  // may wait for a key before its first look for one) the keys are the program's.
  pc::VideoMode screen_mode = pc::VideoMode::kPlanar640x480;
  // Where the first arrow puts the pointer. Called on the guest's thread, between two of the
  // program's own steps, so it may read the program's state.
  std::function<ScreenPoint()> first_place;
};

// A key as the keyboard buffer takes it: a character code, or an extended key's scan code.
struct Key {
  std::uint8_t code = 0;
  bool extended = false;

  friend bool operator==(const Key&, const Key&) = default;
};

// What a gamepad gives: the d-pad or the left stick pushed one way, the bottom face button (A),
// or any other button.
enum class PadInput { kUp, kDown, kLeft, kRight, kA, kOtherButton };

// The mouse driver's keyboard emulation, for players without a mouse: while the program does not
// read keys, arrow keys and a gamepad move its pointer from target to target, and Enter, Space
// and A click there, pressing and releasing the left button. While it reads keys (its latest look
// for input was at the keyboard) or shows another screen than the targets', every key is its
// own, and a gamepad button types Enter. Every call comes from the guest's thread.
class KeyboardMouse {
 public:
  // Without targets nothing is pointed at: every key goes to the keyboard buffer and a gamepad
  // button types Enter, as for a program that has no screen to point at.
  explicit KeyboardMouse(Layout layout);

  // Whether `key` is one the emulation may take from the program, for a host that hands the
  // program's other keys straight to the buffer. Safe from any thread.
  bool MayTake(Key key) const;

  // The guest looks for input of `kind`.
  void NotePoll(pc::PollKind kind);
  // Whether keys go to the program as they are, and gamepad buttons as Enter.
  bool KeysAreTheProgramsOwn(pc::Machine& machine) const;
  // A key: it moves or clicks the pointer, or goes to the keyboard buffer (lost when it is full,
  // as on the machine). Returns whether it clicked.
  bool TakeKey(pc::Machine& machine, Key key);
  // The keyboard's repeat of the key held down since its press. A held click key is one click,
  // and a held arrow walks on from target to target only while its press moved the pointer: a
  // key that was the program's when it went down (the victory screen's ending key) does nothing
  // on the screen that follows. Other keys repeat into the keyboard buffer, as on the machine.
  void TakeRepeat(pc::Machine& machine, Key key);
  // Returns whether it clicked.
  bool TakePad(pc::Machine& machine, PadInput input);

 private:
  void Move(pc::Machine& machine, Direction direction);

  const Layout layout_;
  bool reads_keys_ = false;
  bool placed_ = false;                 // an arrow has put the pointer on a target
  bool pointer_took_held_key_ = false;  // the latest key pressed moved or clicked the pointer
};

}  // namespace hosts::keyboard_mouse
