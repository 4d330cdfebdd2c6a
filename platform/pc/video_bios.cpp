#include "platform/pc/video_bios.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/pc/machine.h"

namespace pc {
namespace {

using platform::Registers;

constexpr std::uint16_t kVesaOk = 0x004F;
constexpr std::uint16_t kVesaFailed = 0x014F;
constexpr std::uint16_t kPackedModeNumber = static_cast<std::uint16_t>(VideoMode::kPacked640x480);
constexpr std::size_t kInfoBlockBytes = 256;

// The caller's buffer at ES:offset, or null when the caller passed none.
std::uint8_t* Buffer(const Registers& registers, std::uint16_t offset) {
  return registers.es == nullptr ? nullptr : registers.es + offset;
}

void PutWord(std::uint8_t* block, std::size_t at, std::uint16_t value) {
  block[at] = Registers::Low(value);
  block[at + 1] = Registers::High(value);
}

// Controller information: signature, version 1.2, no OEM string or mode list to point at (the
// caller's buffer is all of this machine's memory a far pointer could reach), the memory size in
// 64 KiB blocks.
void FillControllerInfo(std::uint8_t* block) {
  std::fill_n(block, kInfoBlockBytes, std::uint8_t{0});
  std::memcpy(block, "VESA", 4);
  PutWord(block, 0x04, 0x0102);
  PutWord(block, 0x12, static_cast<std::uint16_t>(Vga::kMemoryBytes / Vga::kWindowBytes));
}

// Mode information of mode 101h: supported colour graphics, window A readable and writable at
// A000h, 640 bytes a scan line, 8 bits a pixel in one packed plane.
void FillModeInfo(std::uint8_t* block, std::uint16_t granularity_kib, bool window_function_listed) {
  std::fill_n(block, kInfoBlockBytes, std::uint8_t{0});
  PutWord(block, 0x00, 0x001B);  // attributes: supported, extended info, BIOS output, colour, graphics
  block[0x02] = 0x07;            // window A: present, readable, writable
  PutWord(block, 0x04, granularity_kib);
  PutWord(block, 0x06, static_cast<std::uint16_t>(Vga::kWindowBytes / 1024));
  PutWord(block, 0x08, 0xA000);
  if (window_function_listed) {
    PutWord(block, 0x0C, VideoBios::kWindowFunctionOffset);
    PutWord(block, 0x0E, VideoBios::kWindowFunctionSegment);
  }
  PutWord(block, 0x10, Vga::kWidth);
  PutWord(block, 0x12, Vga::kWidth);
  PutWord(block, 0x14, Vga::kHeight);
  block[0x16] = 8;   // character cell width
  block[0x17] = 16;  // character cell height
  block[0x18] = 1;   // planes
  block[0x19] = 8;   // bits per pixel
  block[0x1A] = 1;   // banks
  block[0x1B] = 4;   // memory model: packed pixel
  block[0x1D] = static_cast<std::uint8_t>(
      Vga::kMemoryBytes / (std::size_t{Vga::kWidth} * Vga::kHeight) - 1);  // further image pages
  block[0x1E] = 1;
}

void PaletteFunction(Vga& vga, Registers& registers) {
  switch (Registers::Low(registers.ax)) {
    case 0x00:
      vga.SetPaletteRegister(Registers::Low(registers.bx), Registers::High(registers.bx));
      break;
    case 0x07:
      registers.bx = Registers::Word(vga.PaletteRegister(Registers::Low(registers.bx)),
                                     Registers::Low(registers.bx));
      break;
    case 0x10:
      vga.SetDac(Registers::Low(registers.bx),
                 {Registers::High(registers.dx), Registers::High(registers.cx),
                  Registers::Low(registers.cx)});
      break;
    case 0x12:
      if (const std::uint8_t* table = Buffer(registers, registers.dx)) {
        // The block goes through the DAC's own index, so it wraps past entry 255 as the port does.
        vga.WriteDacIndex(Registers::Low(registers.bx));
        for (std::size_t i = 0; i < 3u * registers.cx; ++i) vga.WriteDacData(table[i]);
      }
      break;
    case 0x15: {
      const DacColor color = vga.Dac(Registers::Low(registers.bx));
      registers.dx = Registers::Word(color.red, Registers::Low(registers.dx));
      registers.cx = Registers::Word(color.green, color.blue);
      break;
    }
    default:
      break;
  }
}

void Log(DeviceLog& log, const char* format, unsigned value) {
  if (!log.enabled()) return;
  char entry[24];
  std::snprintf(entry, sizeof entry, format, value);
  log.Record(entry);
}

}  // namespace

void VideoBios::SetMode(Machine& machine, VideoMode mode) {
  Log(machine.log(), "mode %02Xh", static_cast<unsigned>(mode));
  machine.vga().SetMode(mode);
}

void VideoBios::Interrupt(Machine& machine, Registers& registers) {
  Log(machine.log(), "int10 ax=%04X", registers.ax);
  switch (Registers::High(registers.ax)) {
    case 0x00:
      if (Registers::Low(registers.ax) == 0x03) SetMode(machine, VideoMode::kText80x25);
      if (Registers::Low(registers.ax) == 0x12) SetMode(machine, VideoMode::kPlanar640x480);
      break;
    case 0x10:
      PaletteFunction(machine.vga(), registers);
      break;
    case 0x4F:
      if (vesa_present_) Vesa(machine, registers);
      break;
    default:
      break;
  }
}

void VideoBios::Vesa(Machine& machine, Registers& registers) const {
  switch (Registers::Low(registers.ax)) {
    case 0x00:
      if (std::uint8_t* block = Buffer(registers, registers.di)) {
        FillControllerInfo(block);
        registers.ax = kVesaOk;
        return;
      }
      break;
    case 0x01:
      if (std::uint8_t* block = Buffer(registers, registers.di);
          block != nullptr && registers.cx == kPackedModeNumber) {
        FillModeInfo(block, granularity_kib_, window_function_listed_);
        registers.ax = kVesaOk;
        return;
      }
      break;
    case 0x02:
      if (registers.bx == kPackedModeNumber) {
        SetMode(machine, VideoMode::kPacked640x480);
        registers.ax = kVesaOk;
        return;
      }
      break;
    case 0x05:
      WindowFunction(machine, registers);
      return;
    default:
      break;
  }
  registers.ax = kVesaFailed;
}

bool VideoBios::IsWindowFunction(std::uint16_t segment, std::uint16_t offset) {
  return segment == kWindowFunctionSegment && offset == kWindowFunctionOffset;
}

void VideoBios::WindowFunction(Machine& machine, Registers& registers) const {
  // Only window A exists.
  if (Registers::Low(registers.bx) != 0) {
    registers.ax = kVesaFailed;
    return;
  }
  Vga& vga = machine.vga();
  const std::uint32_t unit_bytes = std::uint32_t{granularity_kib_} * 1024u;
  switch (Registers::High(registers.bx)) {
    case 0x00:
      Log(machine.log(), "window %04X", registers.dx);
      vga.SetWindowStart(registers.dx * unit_bytes);
      break;
    case 0x01:
      // A granularity of 0 cannot move the window: it stays at position 0.
      registers.dx = static_cast<std::uint16_t>(unit_bytes == 0 ? 0 : vga.window_start() / unit_bytes);
      break;
    default:
      registers.ax = kVesaFailed;
      return;
  }
  registers.ax = kVesaOk;
}

}  // namespace pc
