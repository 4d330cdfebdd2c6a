#pragma once

#include <cstdint>

#include "pc/registers.h"

namespace platform {

// The register set belongs to the machine, which answers the interrupts; the program fills it.
using pc::Registers;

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
