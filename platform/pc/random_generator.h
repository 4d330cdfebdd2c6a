#pragma once

#include <cstdint>

namespace pc {

// The runtime's pseudo-random generator: a 64-bit state stepped by a fixed odd constant and
// mixed into each draw (SplitMix64), so any seed, 0 included, gives a full-period sequence.
// It starts from seed 0, as the runtime does before the program seeds it.
class RandomGenerator {
 public:
  void Seed(std::uint64_t seed) { state_ = seed; }
  // 32 uniformly distributed bits.
  std::uint32_t Next();
  // A uniformly distributed integer 0..range-1, 0 when range is 0. Draws that would favour some
  // results over others are thrown away, so there is no modulo bias.
  std::uint16_t Below(std::uint16_t range);

 private:
  std::uint64_t state_ = 0;
};

}  // namespace pc
