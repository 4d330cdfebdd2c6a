#pragma once

#include <cstdint>

namespace platform {

// Seeds the pseudo-random generator from the time of day.
void Randomize();
// A uniformly distributed integer 0..range-1 (0 when range is 0).
std::uint16_t Random(std::uint16_t range);

}  // namespace platform
