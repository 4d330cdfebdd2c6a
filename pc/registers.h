#pragma once

#include <cstdint>

namespace pc {

// The processor registers that a software interrupt or a far call passes and returns.
// `es` is the segment of a buffer address (ES:DX or ES:DI): it points at the caller's buffer,
// and the offset register is added to it.
struct Registers {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  std::uint16_t di = 0;
  std::uint8_t* es = nullptr;

  static constexpr std::uint8_t High(std::uint16_t word) {
    return static_cast<std::uint8_t>(word >> 8);
  }
  static constexpr std::uint8_t Low(std::uint16_t word) {
    return static_cast<std::uint8_t>(word & 0xFF);
  }
  static constexpr std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint16_t>(high << 8 | low);
  }
};

}  // namespace pc
