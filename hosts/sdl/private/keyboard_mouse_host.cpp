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
// pause, the victory screen), where a press meant for the pointer would type Enter. A pause the
// program makes while it answers a click (a solution played) is part of that answer, and what
// comes after the click waits on.
void KeyboardMouseHost::Delay(pc::Machine& machine, std::uint32_t milliseconds) {
  TakePending(machine);
  inner_.Delay(machine, milliseconds);
  TakePending(machine);
}

void KeyboardMouseHost::Poll(pc::Machine& machine, pc::PollKind kind) {
  keys_.NotePoll(kind);
  if (kind == pc::PollKind::kMouseQuietRound || kind == pc::PollKind::kKeyboard) {
    click_unanswered_ = false;
  }
  // What was just taken moved the pointer or pressed its button after the mouse driver found
  // the round quiet: the round is not quiet, and the guest must not sleep on it.
  if (TakePending(machine) && kind == pc::PollKind::kMouseQuietRound) {
    kind = pc::PollKind::kMouseIdle;
  }
  inner_.Poll(machine, kind);
}

bool KeyboardMouseHost::TakePending(pc::Machine& machine) {
  bool took = false;
  while (!click_unanswered_) {
    Input input;
    {
      const std::lock_guard lock(mutex_);
      if (pending_.empty()) break;
      input = pending_.front();
      pending_.pop_front();
    }
    took = true;
    click_unanswered_ = Take(machine, input);
  }
  return took;
}

bool KeyboardMouseHost::Take(pc::Machine& machine, const Input& input) {
  if (const auto* key = std::get_if<keyboard_mouse::Key>(&input)) {
    return keys_.TakeKey(machine, *key);
  }
  if (const auto* repeat = std::get_if<KeyRepeat>(&input)) {
    keys_.TakeRepeat(machine, repeat->key);
    return false;
  }
  return keys_.TakePad(machine, std::get<keyboard_mouse::PadInput>(input));
}

}  // namespace hosts::sdl
