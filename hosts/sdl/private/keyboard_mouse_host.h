#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <variant>

#include "hosts/keyboard_mouse/keyboard_mouse.h"
#include "pc/host.h"

namespace hosts::sdl {

// The keyboard mouse in the desktop window: the window thread hands it the player's arrow and
// click keys and gamepad input, and the guest takes them at its next look for input and at the
// start and end of a wait, on its own thread, where the first arrow may read the program's state
// and where the program is known to read keys or not. Every call of the guest goes on to `inner`.
class KeyboardMouseHost final : public pc::Host {
 public:
  // Input the guest has not taken yet is kept up to this many; more is lost, as keys typed into
  // a full keyboard buffer are.
  static constexpr std::size_t kMaxPending = 32;

  KeyboardMouseHost(pc::Host& inner, keyboard_mouse::Layout layout);

  // Window side.
  // Whether `key` belongs here rather than straight in the keyboard buffer.
  bool MayTake(keyboard_mouse::Key key) const { return keys_.MayTake(key); }
  void Push(keyboard_mouse::Key key);
  // The keyboard's repeat of the key held down.
  void PushRepeat(keyboard_mouse::Key key);
  void Push(keyboard_mouse::PadInput input);

  // Guest side.
  bool HasDisplay() const override { return inner_.HasDisplay(); }
  std::uint32_t MillisecondsSinceMidnight() override { return inner_.MillisecondsSinceMidnight(); }
  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override;
  void Poll(pc::Machine& machine, pc::PollKind kind) override;
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    return inner_.WriteConsole(stream, bytes);
  }

 private:
  struct KeyRepeat {
    keyboard_mouse::Key key;
  };
  using Input = std::variant<keyboard_mouse::Key, KeyRepeat, keyboard_mouse::PadInput>;

  void PushInput(Input input);
  // Takes what is pending in turn, up to a click. Whether it took any.
  bool TakePending(pc::Machine& machine);
  // Whether it clicked.
  bool Take(pc::Machine& machine, const Input& input);

  pc::Host& inner_;
  keyboard_mouse::KeyboardMouse keys_;  // the guest's alone, but for MayTake
  // The program acts on a click where its pointer stands when it reads it, over the whole round
  // of polls that told it of the press, pauses included: input given after a click waits until
  // that round is over (a quiet round, or a look at the keyboard), so the next arrow does not
  // take the click elsewhere. The guest's alone.
  bool click_unanswered_ = false;
  std::mutex mutex_;
  std::deque<Input> pending_;
};

}  // namespace hosts::sdl
