/*
 * Reads the time of day and waits through the host of the current run's machine, keeping no state
 * here.
 */
#include "platform/clock.h"

#include "platform/run.h"

namespace platform {
namespace {

constexpr std::uint32_t kMillisecondsPerDay = 24u * 60u * 60u * 1000u;

}  // namespace

void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
             std::uint16_t& hundredths) {
  // One reading feeds all four fields, so they agree with each other: 3,723,450 ms gives 1, 2, 3
  // and 45.
  const std::uint32_t now =
      CurrentRun().machine().host().MillisecondsSinceMidnight() % kMillisecondsPerDay;
  hour = static_cast<std::uint16_t>(now / 3'600'000u);
  minute = static_cast<std::uint16_t>(now / 60'000u % 60u);
  second = static_cast<std::uint16_t>(now / 1000u % 60u);
  hundredths = static_cast<std::uint16_t>(now / 10u % 100u);
}

void Delay(std::uint16_t milliseconds) {
  pc::Machine& machine = CurrentRun().machine();
  machine.host().Delay(machine, milliseconds);
}

}  // namespace platform
