#pragma once

namespace pc {

// The runtime's pseudo-random generator.
class RandomGenerator {
 public:
};

}  // namespace pc
