#pragma once

#include <array>
#include <cstdint>

namespace image {

// 256 DAC entries of three bytes (red, green, blue), each component 0..63.
inline constexpr int kDacEntries = 256;
using DacTable = std::array<std::uint8_t, kDacEntries * 3>;

// The palette services of the video BIOS, one interrupt 10h call each. The 16 palette registers
// pick which DAC entry each colour index of the 16-colour screen shows.
std::uint8_t GetPaletteRegister(std::uint8_t palette_register);
void SetPaletteRegister(std::uint8_t palette_register, std::uint8_t value);
void SetDacRegister(std::uint8_t entry, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
void GetDacRegister(std::uint8_t entry, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
// Loads `count` entries of `table`, starting with its first, into the DAC from entry `first` on.
void SetDacBlock(DacTable& table, std::uint16_t first, std::uint16_t count);

// Makes palette register i select DAC entry i, for i = 0..15, while each colour index keeps the
// colour it showed: afterwards loading DAC entries 0..15 recolours indices 0..15 directly.
void MapPaletteToDac();

}  // namespace image
