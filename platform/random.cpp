/*
 * Both services act on the current run's generator, so a run must be current first.
 */
#include "platform/random.h"

#include "platform/run.h"

namespace platform {

void Randomize() {
  Run& run = CurrentRun();
  run.random().Seed(run.machine().host().MillisecondsSinceMidnight());
}

std::uint16_t Random(std::uint16_t range) { return CurrentRun().random().Below(range); }

}  // namespace platform
