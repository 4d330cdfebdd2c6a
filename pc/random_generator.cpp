/*
 * Draws 32 bits by stepping the state and scrambling a copy, so the mixing never feeds back.
 */
#include "pc/random_generator.h"

namespace pc {

std::uint32_t RandomGenerator::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t mixed = state_;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 31;
  return static_cast<std::uint32_t>(mixed >> 32);
}

}  // namespace pc
