/*
 * Turns keys and gamepad input into pointer moves and clicks, or into keyboard buffer entries
 * while the program wants keys. NotePoll records the program's latest look for input; that record,
 * the target list and the current video mode decide where each press goes. A press also leaves a
 * mark that TakeRepeat relies on, so it must reach TakeKey before its repeats come.
 */
#include "hosts/keyboard_mouse/keyboard_mouse.h"

#include <optional>
#include <utility>

namespace hosts::keyboard_mouse {
namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kSpace = 32;

// The arrow keys' scan codes.
std::optional<Direction> ArrowDirection(Key key) {
  // Without this test the letters H, P, K and M, whose character codes are the same numbers as
  // these scan codes, would move the pointer.
  if (!key.extended) return std::nullopt;
  switch (key.code) {
    case 0x48:
      return Direction::kUp;
    case 0x50:
      return Direction::kDown;
    case 0x4B:
      return Direction::kLeft;
    case 0x4D:
      return Direction::kRight;
    default:
      return std::nullopt;
  }
}

std::optional<Direction> PadDirection(PadInput input) {
  switch (input) {
    case PadInput::kUp:
      return Direction::kUp;
    case PadInput::kDown:
      return Direction::kDown;
    case PadInput::kLeft:
      return Direction::kLeft;
    case PadInput::kRight:
      return Direction::kRight;
    default:
      return std::nullopt;
  }
}

bool IsClickKey(Key key) { return !key.extended && (key.code == kEnter || key.code == kSpace); }

void PushKey(pc::Machine& machine, Key key) {
  if (key.extended) {
    machine.keyboard().PushExtended(key.code);
  } else {
    machine.keyboard().Push(key.code);
  }
}

// Press, then release: the driver counts the press, and the program, which asks for presses
// since its last look, sees one click.
void Click(pc::Machine& machine) {
  machine.mouse().SetButton(pc::MouseButton::kLeft, true);
  machine.mouse().SetButton(pc::MouseButton::kLeft, false);
}

}  // namespace

KeyboardMouse::KeyboardMouse(Layout layout) : layout_(std::move(layout)) {}

// Reads only the const layout and none of the state the guest's thread changes, which is what lets
// other threads call it.
bool KeyboardMouse::MayTake(Key key) const {
  return !layout_.targets.empty() && (ArrowDirection(key) || IsClickKey(key));
}

void KeyboardMouse::NotePoll(pc::PollKind kind) { reads_keys_ = kind == pc::PollKind::kKeyboard; }

bool KeyboardMouse::KeysAreTheProgramsOwn(pc::Machine& machine) const {
  return reads_keys_ || layout_.targets.empty() || machine.vga().mode() != layout_.screen_mode;
}

bool KeyboardMouse::TakeKey(pc::Machine& machine, Key key) {
  // Set anew by every press, so a key that goes to the program clears what an earlier arrow left.
  pointer_took_held_key_ = !KeysAreTheProgramsOwn(machine) && MayTake(key);
  if (!pointer_took_held_key_) {
    PushKey(machine, key);
  } else if (const std::optional<Direction> direction = ArrowDirection(key)) {
    Move(machine, *direction);
  } else {
    Click(machine);
    return true;
  }
  return false;
}

void KeyboardMouse::TakeRepeat(pc::Machine& machine, Key key) {
  // With targets present, arrows, Enter and Space get past this even while the program reads keys,
  // so their repeats never enter the buffer.
  if (!MayTake(key)) {
    PushKey(machine, key);
    return;
  }
  const std::optional<Direction> direction = ArrowDirection(key);
  if (direction && pointer_took_held_key_ && !KeysAreTheProgramsOwn(machine)) {
    Move(machine, *direction);
  }
}

bool KeyboardMouse::TakePad(pc::Machine& machine, PadInput input) {
  if (KeysAreTheProgramsOwn(machine)) {
    PushKey(machine, Key{kEnter});
  } else if (const std::optional<Direction> direction = PadDirection(input)) {
    Move(machine, *direction);
  } else if (input == PadInput::kA) {
    Click(machine);
    return true;
  }
  return false;
}

void KeyboardMouse::Move(pc::Machine& machine, Direction direction) {
  pc::MouseDriver& mouse = machine.mouse();
  const pc::Pointer pointer = mouse.ReadPointer();
  const ScreenPoint from{pointer.x, pointer.y};
  // When the layout names a first place, the first arrow goes there whatever its direction; later
  // ones start from where the pointer stands.
  const std::optional<ScreenPoint> to = placed_ || !layout_.first_place
                                            ? NextTarget(layout_.targets, from, direction)
                                            : layout_.first_place();
  // Set even when no target lay that way, so first_place is called at most once.
  placed_ = true;
  if (to) mouse.MoveTo(to->x, to->y);
}

}  // namespace hosts::keyboard_mouse
