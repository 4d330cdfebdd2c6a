#include "platform/pc/random_generator.h"

namespace pc {

std::uint32_t RandomGenerator::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t mixed = state_;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 31;
  return static_cast<std::uint32_t>(mixed >> 32);
}

std::uint16_t RandomGenerator::Below(std::uint16_t range) {
  if (range == 0) return 0;
  // The high half of draw * range is the result. Of the 2^32 draws, each result is reached by
  // 2^32 div range of them or by one more; throwing away the draws whose low half is below
  // 2^32 mod range removes exactly the one too many from each result that has it.
  const std::uint32_t uneven = static_cast<std::uint32_t>(0x1'0000'0000ull % range);
  for (;;) {
    const std::uint64_t scaled = std::uint64_t{Next()} * range;
    if (static_cast<std::uint32_t>(scaled) >= uneven) {
      return static_cast<std::uint16_t>(scaled >> 32);
    }
  }
}

}  // namespace pc
