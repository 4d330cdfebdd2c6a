#pragma once

#include <cstdint>

namespace pc {

// A uniformly distributed integer 0..range-1, 0 when range is 0, made from the uniformly
// distributed 32-bit draws `draw` gives, as many as it takes.
//
// The high half of draw * range is the result. Of the 2^32 draws, each result is reached by
// 2^32 div range of them or by one more; throwing away the draws whose low half is below
// 2^32 mod range removes exactly the one too many from each result that has it, so there is no
// modulo bias.
template <typename Draw>
std::uint16_t UniformBelow(std::uint16_t range, Draw&& draw) {
  if (range == 0) return 0;
  const auto uneven = static_cast<std::uint32_t>(0x1'0000'0000ull % range);
  for (;;) {
    const std::uint64_t scaled = std::uint64_t{draw()} * range;
    if (static_cast<std::uint32_t>(scaled) >= uneven)
      return static_cast<std::uint16_t>(scaled >> 32);
  }
}

// The runtime's pseudo-random generator: a 64-bit state stepped by a fixed odd constant and
// mixed into each draw (SplitMix64), so any seed, 0 included, gives a full-period sequence.
// It starts from seed 0, as the runtime does before the program seeds it.
class RandomGenerator {
 public:
  void Seed(std::uint64_t seed) { state_ = seed; }
  // 32 uniformly distributed bits.
  std::uint32_t Next();
  // UniformBelow(range) over this generator's draws.
  std::uint16_t Below(std::uint16_t range) {
    return UniformBelow(range, [this] { return Next(); });
  }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace pc
