#include "pc/video_bios.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace pc {
namespace {

constexpr std::uint16_t kVesaOk = 0x004F;
constexpr std::uint16_t kVesaFailed = 0x014F;
constexpr std::uint16_t kPackedModeNumber = static_cast<std::uint16_t>(VideoMode::kPacked640x480);
constexpr std::size_t kInfoBlockBytes = 256;

// Bit 7 of a mode number for function 00h, bit 15 of one for VESA function 02h: keep video memory.
constexpr std::uint8_t kKeepMemoryBit = 0x80;
constexpr std::uint16_t kVesaKeepMemoryBit = 0x8000;
// Function 0Fh's number for mode 101h, which has no one-byte number: one no standard mode uses,
// with bit 7 left free for the keep-memory flag. Function 4F03h gives the real number.
constexpr std::uint8_t kNoStandardModeNumber = 0x7F;
// Every mode is 640 pixels wide in 8-pixel character cells, or 80 columns of text.
constexpr std::uint8_t kTextColumns = 80;

// What the ROM holds besides the window function: its option ROM header, then the ASCIIZ OEM
// string and the list of VESA modes, ending in FFFFh, that the controller information points at.
constexpr std::uint16_t kOemStringOffset = 0x0200;
constexpr std::uint16_t kModeListOffset = 0x0240;
constexpr std::string_view kOemString = "eightpuzzle emulated VGA";
constexpr std::array<std::uint16_t, 2> kModeList = {kPackedModeNumber, 0xFFFF};

constexpr auto kRom = [] {
  std::array<std::uint8_t, VideoBios::kRomBytes> rom{};
  rom[0] = 0x55;  // option ROM signature
  rom[1] = 0xAA;
  rom[2] = static_cast<std::uint8_t>(VideoBios::kRomBytes / 512);  // size in 512-byte blocks
  for (std::size_t i = 0; i < kOemString.size(); ++i) {
    rom[kOemStringOffset + i] = static_cast<std::uint8_t>(kOemString[i]);
  }
  for (std::size_t i = 0; i < kModeList.size(); ++i) {
    rom[kModeListOffset + 2 * i] = Registers::Low(kModeList[i]);
    rom[kModeListOffset + 2 * i + 1] = Registers::High(kModeList[i]);
  }
  return rom;
}();
static_assert(kOemStringOffset + kOemString.size() < kModeListOffset, "the OEM string ends in 0");
static_assert(VideoBios::kWindowFunctionOffset < kOemStringOffset);

// What a mode number's keep-memory bit asks of the mode set.
VideoMemory MemoryAsked(unsigned mode_number, unsigned keep_bit) {
  return (mode_number & keep_bit) != 0 ? VideoMemory::kKeep : VideoMemory::kClear;
}

// The caller's buffer at ES:offset, or null when the caller passed none.
std::uint8_t* Buffer(const Registers& registers, std::uint16_t offset) {
  return registers.es == nullptr ? nullptr : registers.es + offset;
}

void PutWord(std::uint8_t* block, std::size_t at, std::uint16_t value) {
  block[at] = Registers::Low(value);
  block[at + 1] = Registers::High(value);
}

// A real-mode far pointer into the ROM: offset, then segment.
void PutRomPointer(std::uint8_t* block, std::size_t at, std::uint16_t rom_offset) {
  PutWord(block, at, rom_offset);
  PutWord(block, at + 2, VideoBios::kRomSegment);
}

// Controller information: signature, version 1.2, far pointers to the OEM string and the mode
// list in the ROM (never into the caller's buffer, which a later call may overwrite), no
// capabilities (the DAC is 6 bits wide), the memory size in 64 KiB blocks.
void FillControllerInfo(std::uint8_t* block) {
  std::fill_n(block, kInfoBlockBytes, std::uint8_t{0});
  std::memcpy(block, "VESA", 4);
  PutWord(block, 0x04, 0x0102);
  PutRomPointer(block, 0x06, kOemStringOffset);
  PutRomPointer(block, 0x0E, kModeListOffset);
  PutWord(block, 0x12, static_cast<std::uint16_t>(Vga::kMemoryBytes / Vga::kWindowBytes));
}

// Mode information of mode 101h: supported colour graphics, window A readable and writable at
// A000h, 640 bytes a scan line, 8 bits a pixel in one packed plane.
void FillModeInfo(std::uint8_t* block, std::uint16_t granularity_kib, bool window_function_listed) {
  std::fill_n(block, kInfoBlockBytes, std::uint8_t{0});
  // Attributes: supported, extended information, colour, graphics. Bit 2 (BIOS output) stays
  // clear: this BIOS offers no text output functions (09h, 0Ah, 0Eh) in any mode.
  PutWord(block, 0x00, 0x001B);
  block[0x02] = 0x07;  // window A: present, readable, writable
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

std::uint8_t VideoBios::RomByte(std::uint16_t offset) { return kRom[offset]; }

void VideoBios::SetMode(VideoMode mode, VideoMemory memory) {
  Log(log_, "mode %02Xh", static_cast<unsigned>(mode));
  vga_.SetMode(mode, memory);
  state_.memory_kept = memory == VideoMemory::kKeep;
}

void VideoBios::Interrupt(Registers& registers) {
  Log(log_, "int10 ax=%04X", registers.ax);
  switch (Registers::High(registers.ax)) {
    case 0x00:
      SetModeByNumber(Registers::Low(registers.ax));
      break;
    case 0x0F:
      ReportMode(registers);
      break;
    case 0x10:
      PaletteFunction(vga_, registers);
      break;
    case 0x4F:
      if (state_.vesa_present) Vesa(registers);
      break;
    default:
      break;
  }
}

void VideoBios::SetModeByNumber(std::uint8_t number) {
  const auto mode = static_cast<VideoMode>(number & ~kKeepMemoryBit);
  // Modes the adapter does not have are ignored.
  if (mode == VideoMode::kText80x25 || mode == VideoMode::kPlanar640x480) {
    SetMode(mode, MemoryAsked(number, kKeepMemoryBit));
  }
}

// Function 0Fh: AL the mode (bit 7 set when its mode set kept video memory), AH the columns, BH
// the page shown, always 0: the adapter shows no other.
void VideoBios::ReportMode(Registers& registers) const {
  const VideoMode mode = vga_.mode();
  const std::uint8_t number =
      mode == VideoMode::kPacked640x480 ? kNoStandardModeNumber : static_cast<std::uint8_t>(mode);
  registers.ax = Registers::Word(
      kTextColumns,
      state_.memory_kept ? static_cast<std::uint8_t>(number | kKeepMemoryBit) : number);
  registers.bx = Registers::Word(0, Registers::Low(registers.bx));
}

void VideoBios::Vesa(Registers& registers) {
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
        FillModeInfo(block, state_.granularity_kib, state_.window_function_listed);
        registers.ax = kVesaOk;
        return;
      }
      break;
    case 0x02:
      // Bit 15 keeps video memory; every other bit belongs to the mode number, so a request for a
      // linear frame buffer (bit 14), which this BIOS does not have, is refused.
      if ((registers.bx & ~kVesaKeepMemoryBit) == kPackedModeNumber) {
        SetMode(VideoMode::kPacked640x480, MemoryAsked(registers.bx, kVesaKeepMemoryBit));
        registers.ax = kVesaOk;
        return;
      }
      break;
    case 0x03:
      // The current mode by its full number, without the keep-memory bit.
      registers.bx = static_cast<std::uint16_t>(vga_.mode());
      registers.ax = kVesaOk;
      return;
    case 0x05:
      WindowFunction(registers);
      return;
    default:
      break;
  }
  registers.ax = kVesaFailed;
}

bool VideoBios::IsWindowFunction(std::uint16_t segment, std::uint16_t offset) {
  return segment == kWindowFunctionSegment && offset == kWindowFunctionOffset;
}

void VideoBios::WindowFunction(Registers& registers) const {
  // Only window A exists.
  if (Registers::Low(registers.bx) != 0) {
    registers.ax = kVesaFailed;
    return;
  }
  const std::uint32_t unit_bytes = std::uint32_t{state_.granularity_kib} * 1024u;
  switch (Registers::High(registers.bx)) {
    case 0x00:
      Log(log_, "window %04X", registers.dx);
      vga_.SetWindowStart(registers.dx * unit_bytes);
      break;
    case 0x01:
      // A granularity of 0 cannot move the window: it stays at position 0.
      registers.dx =
          static_cast<std::uint16_t>(unit_bytes == 0 ? 0 : vga_.window_start() / unit_bytes);
      break;
    default:
      registers.ax = kVesaFailed;
      return;
  }
  registers.ax = kVesaOk;
}

}  // namespace pc
