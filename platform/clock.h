#pragma once

#include <cstdint>

namespace platform {

// The time of day from the machine's clock.
void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
             std::uint16_t& hundredths);

// Blocks the program for `milliseconds`.
void Delay(std::uint16_t milliseconds);

}  // namespace platform
