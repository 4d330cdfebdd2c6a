#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/device_log.h"
#include "pc/registers.h"
#include "pc/vga.h"

namespace pc {

// The video BIOS behind interrupt 10h (mode set, palette registers, DAC entries, the VESA
// functions) and the VESA window function reached by a far call.
class VideoBios {
 public:
  // The video BIOS ROM: 32 KiB at segment C000h. It holds the window function's entry point and
  // the OEM string and mode list the VESA controller information points at, so a caller reads
  // them through platform::ReadMemory like any far pointer.
  static constexpr std::uint16_t kRomSegment = 0xC000;
  static constexpr std::size_t kRomBytes = 32 * 1024;
  // Where the mode information says the window function lives: inside the ROM.
  static constexpr std::uint16_t kWindowFunctionSegment = kRomSegment;
  static constexpr std::uint16_t kWindowFunctionOffset = 0x0100;
  static constexpr std::uint16_t kDefaultGranularityKib = 64;

  // The BIOS of the adapter `vga`, recording its calls in `log`.
  VideoBios(Vga& vga, DeviceLog& log) : vga_(vga), log_(log) {}
  VideoBios(const VideoBios&) = delete;
  VideoBios& operator=(const VideoBios&) = delete;

  // A byte of the ROM; the caller keeps `offset` below kRomBytes.
  static std::uint8_t RomByte(std::uint16_t offset);

  // Interrupt 10h. Functions this BIOS does not offer leave the registers as they were, so a
  // VESA call without VESA does not answer 004Fh. Each call is logged as "int10 ax=XXXX".
  void Interrupt(Registers& registers);

  // Enters `mode` (see Vga::SetMode), logged as "mode 03h", "mode 12h" or "mode 101h"; the
  // graphics kernel sets its mode through here too.
  void SetMode(VideoMode mode, VideoMemory memory = VideoMemory::kClear);

  // Whether segment:offset is the window function's entry point.
  static bool IsWindowFunction(std::uint16_t segment, std::uint16_t offset);
  // The window function: BH = 0 positions window A at DX granularity units, BH = 1 reads the
  // position back into DX. Returns AX = 004Fh; ES and DI are left alone. Each positioning is
  // logged as "window XXXX" (DX).
  void WindowFunction(Registers& registers) const;

  // Test settings: VESA can be switched off (its functions then go unanswered), and the window
  // granularity the mode information reports and the window function counts in can be changed.
  void SetVesaPresent(bool present) { state_.vesa_present = present; }
  bool vesa_present() const { return state_.vesa_present; }
  void SetWindowGranularityKib(std::uint16_t kib) { state_.granularity_kib = kib; }
  std::uint16_t window_granularity_kib() const { return state_.granularity_kib; }
  // Whether the mode information names the window function; without it the far pointer is null.
  void SetWindowFunctionListed(bool listed) { state_.window_function_listed = listed; }

  // Back to power-on: the last mode set cleared video memory, and the test settings are the
  // defaults again.
  void PowerOn() { state_ = {}; }

 private:
  void SetModeByNumber(std::uint8_t number);
  void ReportMode(Registers& registers) const;
  void Vesa(Registers& registers);

  // Everything the BIOS keeps, in one record that power-on replaces whole.
  struct BiosState {
    bool vesa_present = true;
    std::uint16_t granularity_kib = kDefaultGranularityKib;
    bool window_function_listed = true;
    // Whether the last mode set kept video memory; function 0Fh hands it back in bit 7 of AL.
    bool memory_kept = false;
  };

  Vga& vga_;
  DeviceLog& log_;
  BiosState state_;
};

}  // namespace pc
