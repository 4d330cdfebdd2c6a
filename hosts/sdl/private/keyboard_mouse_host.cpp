#include "hosts/sdl/private/keyboard_mouse_host.h"

#include <utility>

namespace hosts::sdl {

KeyboardMouseHost::KeyboardMouseHost(pc::Host& inner, keyboard_mouse::Layout layout)
    : inner_(inner), keys_(std::move(layout)) {}

void KeyboardMouseHost::Push(keyboard_mouse::Key key) { PushInput(key); }

void KeyboardMouseHost::PushRepeat(keyboard_mouse::Key key) { PushInput(KeyRepeat{key}); }

void KeyboardMouseHost::Push(keyboard_mouse::PadInput input) { PushInput(input); }

void KeyboardMouseHost::PushInput(Input input) {
  const std::lock_guard lock(mutex_);
  if (pending_.size() < kMaxPending) pending_.push_back(input);
}

// Input is taken as the screen stood when it was given, so what comes during the delay is taken
// at its end too, not at the guest's next look: that may meet another screen (after the goal's
// pause, the victory screen), where a press meant for the pointer would type Enter.
void KeyboardMouseHost::Delay(pc::Machine& machine, std::uint32_t milliseconds) {
  TakePending(machine);
  inner_.Delay(machine, milliseconds);
  TakePending(machine);
}

void KeyboardMouseHost::Poll(pc::Machine& machine, pc::PollKind kind) {
  keys_.NotePoll(kind);
  // What was just taken moved the pointer or pressed its button after the mouse driver found
  // the round quiet: the round is not quiet, and the guest must not sleep on it.
  if (TakePending(machine) && kind == pc::PollKind::kMouseQuietRound) {
    kind = pc::PollKind::kMouseIdle;
  }
  inner_.Poll(machine, kind);
}

bool KeyboardMouseHost::TakePending(pc::Machine& machine) {
  std::deque<Input> taken;
  {
    const std::lock_guard lock(mutex_);
    taken.swap(pending_);
  }
  for (const Input& input : taken) {
    if (const auto* key = std::get_if<keyboard_mouse::Key>(&input)) {
      keys_.TakeKey(machine, *key);
    } else if (const auto* repeat = std::get_if<KeyRepeat>(&input)) {
      keys_.TakeRepeat(machine, repeat->key);
    } else {
      keys_.TakePad(machine, std::get<keyboard_mouse::PadInput>(input));
    }
  }
  return !taken.empty();
}

}  // namespace hosts::sdl
