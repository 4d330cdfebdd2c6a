/*
 * Reads the machine's keyboard buffer, polling the host before each look at it.
 */
#include "platform/keyboard.h"

#include <optional>

#include "platform/run.h"

namespace platform {

bool KeyPressed() {
  pc::Machine& machine = CurrentRun().machine();
  machine.host().Poll(machine, pc::PollKind::kKeyboard);
  return !machine.keyboard().Empty();
}

char ReadKey() {
  pc::Machine& machine = CurrentRun().machine();
  for (;;) {
    machine.host().Poll(machine, pc::PollKind::kKeyboard);
    // Tests for presence, not value, so an extended key's leading 0 is returned too.
    if (const std::optional<std::uint8_t> code = machine.keyboard().Pop()) {
      return static_cast<char>(*code);
    }
  }
}

}  // namespace platform
