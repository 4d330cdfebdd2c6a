/*
 * Both calls have the host poll before they look at the machine's keyboard buffer.
 */
#include "platform/keyboard.h"

#include <optional>

#include "pc/machine.h"

namespace platform {

bool KeyPressed() {
  pc::Machine& machine = pc::CurrentMachine();
  machine.host().Poll(machine, pc::PollKind::kKeyboard);
  return !machine.keyboard().Empty();
}

char ReadKey() {
  pc::Machine& machine = pc::CurrentMachine();
  // Nothing sleeps here; each empty pass polls again until Pop yields a code.
  for (;;) {
    machine.host().Poll(machine, pc::PollKind::kKeyboard);
    if (const std::optional<std::uint8_t> code = machine.keyboard().Pop()) {
      return static_cast<char>(*code);
    }
  }
}

}  // namespace platform
