#pragma once

#include <cstdint>

namespace platform {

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

  static constexpr std::uint8_t High(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
  static constexpr std::uint8_t Low(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }
  static constexpr std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint16_t>(high << 8 | low);
  }
};

// The software interrupts the machine answers.
inline constexpr std::uint8_t kVideoBiosInterrupt = 0x10;
inline constexpr std::uint8_t kMouseInterrupt = 0x33;

// Issues software interrupt `number` (kVideoBiosInterrupt or kMouseInterrupt).
void Intr(std::uint8_t number, Registers& registers);

// Writes a byte to an I/O port (the VGA DAC at 3C8h and 3C9h).
void PortOut(std::uint16_t port, std::uint8_t value);

// Writes a byte of memory at segment:offset; segment A000h is the video memory window.
void WriteMemory(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);

// Reads a byte of memory at segment:offset: segment A000h is the video memory window, C000h the
// video BIOS ROM, where the far pointers of the VESA controller information lead.
std::uint8_t ReadMemory(std::uint16_t segment, std::uint16_t offset);

// Calls the far code address segment:offset with the given registers.
void FarCall(std::uint16_t segment, std::uint16_t offset, Registers& registers);

}  // namespace platform
