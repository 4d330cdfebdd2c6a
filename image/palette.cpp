/*
 * Wraps the video BIOS palette calls: each wrapper packs its arguments into a register record,
 * raises the video interrupt and, in the getters, unpacks the answer. A colour is found in two
 * stages, a palette register choosing a DAC entry and that entry holding red, green and blue.
 * MapPaletteToDac runs through both stages to make the first one an identity.
 */
#include "image/palette.h"

#include <array>

#include "platform/interrupts.h"

namespace image {
namespace {

using platform::Registers;

constexpr std::uint16_t kSetPaletteRegister = 0x1000;
constexpr std::uint16_t kGetPaletteRegister = 0x1007;
constexpr std::uint16_t kSetDacRegister = 0x1010;
constexpr std::uint16_t kSetDacBlock = 0x1012;
constexpr std::uint16_t kGetDacRegister = 0x1015;
constexpr std::uint8_t kPaletteRegisters = 16;

}  // namespace

std::uint8_t GetPaletteRegister(std::uint8_t palette_register) {
  Registers registers;
  registers.ax = kGetPaletteRegister;
  // The register number goes in BL and the answer comes back in BH, hence the high byte below.
  registers.bx = palette_register;
  platform::Intr(platform::kVideoBiosInterrupt, registers);
  return Registers::High(registers.bx);
}

void SetPaletteRegister(std::uint8_t palette_register, std::uint8_t value) {
  Registers registers;
  registers.ax = kSetPaletteRegister;
  registers.bx = Registers::Word(value, palette_register);
  platform::Intr(platform::kVideoBiosInterrupt, registers);
}

void SetDacRegister(std::uint8_t entry, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Registers registers;
  registers.ax = kSetDacRegister;
  registers.bx = entry;
  // Red travels in DH, green in CH and blue in CL: green 10 with blue 63 makes CX 0x0A3F.
  registers.dx = Registers::Word(red, 0);
  registers.cx = Registers::Word(green, blue);
  platform::Intr(platform::kVideoBiosInterrupt, registers);
}

void GetDacRegister(std::uint8_t entry, std::uint8_t& red, std::uint8_t& green,
                    std::uint8_t& blue) {
  Registers registers;
  registers.ax = kGetDacRegister;
  registers.bx = entry;
  platform::Intr(platform::kVideoBiosInterrupt, registers);
  red = Registers::High(registers.dx);
  green = Registers::High(registers.cx);
  blue = Registers::Low(registers.cx);
}

void SetDacBlock(DacTable& table, std::uint16_t first, std::uint16_t count) {
  Registers registers;
  registers.ax = kSetDacBlock;
  registers.bx = first;
  registers.cx = count;
  // ES:DX addresses the table, here its start and offset 0; the BIOS takes three bytes an entry,
  // so a count of 16 reads 48.
  registers.es = table.data();
  registers.dx = 0;
  platform::Intr(platform::kVideoBiosInterrupt, registers);
}

void MapPaletteToDac() {
  // Every colour is read before any entry is written: a register that selects a lower entry
  // already rewritten for its own index (registers 0 and 1 swapped) would otherwise lose its
  // colour.
  struct Shown {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
  };
  std::array<Shown, kPaletteRegisters> shown{};
  for (std::uint8_t i = 0; i < kPaletteRegisters; ++i) {
    // If register 6 selects entry 20, shown[6] receives entry 20's colour, which the second loop
    // stores in entry 6.
    GetDacRegister(GetPaletteRegister(i), shown[i].red, shown[i].green, shown[i].blue);
  }
  for (std::uint8_t i = 0; i < kPaletteRegisters; ++i) {
    SetPaletteRegister(i, i);
    SetDacRegister(i, shown[i].red, shown[i].green, shown[i].blue);
  }
}

}  // namespace image
