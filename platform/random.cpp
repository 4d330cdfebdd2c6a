/*
 * Forwards to the current machine's generator, so a machine must be running; equal times seed
 * equal sequences.
 */
#include "platform/random.h"

#include "pc/machine.h"

namespace platform {

void Randomize() {
  pc::Machine& machine = pc::CurrentMachine();
  machine.random().Seed(machine.host().MillisecondsSinceMidnight());
}

std::uint16_t Random(std::uint16_t range) { return pc::CurrentMachine().random().Below(range); }

}  // namespace platform
