#pragma once

#include <cstdint>

#include "platform/interrupts.h"
#include "platform/pc/vga.h"

namespace pc {

class Machine;

// The video BIOS behind interrupt 10h (mode set, palette registers, DAC entries, the VESA
// functions) and the VESA window function reached by a far call.
class VideoBios {
 public:
  // Where the mode information says the window function lives: inside the video BIOS ROM.
  static constexpr std::uint16_t kWindowFunctionSegment = 0xC000;
  static constexpr std::uint16_t kWindowFunctionOffset = 0x0100;
  static constexpr std::uint16_t kDefaultGranularityKib = 64;

  // Interrupt 10h. Functions this BIOS does not offer leave the registers as they were, so a
  // VESA call without VESA does not answer 004Fh. Each call is logged as "int10 ax=XXXX".
  void Interrupt(Machine& machine, platform::Registers& registers);

  // Enters `mode` (see Vga::SetMode), logged as "mode 03h", "mode 12h" or "mode 101h"; the
  // graphics kernel sets its mode through here too.
  static void SetMode(Machine& machine, VideoMode mode);

  // Whether segment:offset is the window function's entry point.
  static bool IsWindowFunction(std::uint16_t segment, std::uint16_t offset);
  // The window function: BH = 0 positions window A at DX granularity units, BH = 1 reads the
  // position back into DX. Returns AX = 004Fh; ES and DI are left alone. Each positioning is
  // logged as "window XXXX" (DX).
  void WindowFunction(Machine& machine, platform::Registers& registers) const;

  // Test settings: VESA can be switched off (its functions then go unanswered), and the window
  // granularity the mode information reports and the window function counts in can be changed.
  void SetVesaPresent(bool present) { vesa_present_ = present; }
  bool vesa_present() const { return vesa_present_; }
  void SetWindowGranularityKib(std::uint16_t kib) { granularity_kib_ = kib; }
  std::uint16_t window_granularity_kib() const { return granularity_kib_; }
  // Whether the mode information names the window function; without it the far pointer is null.
  void SetWindowFunctionListed(bool listed) { window_function_listed_ = listed; }

 private:
  void Vesa(Machine& machine, platform::Registers& registers) const;

  bool vesa_present_ = true;
  std::uint16_t granularity_kib_ = kDefaultGranularityKib;
  bool window_function_listed_ = true;
};

}  // namespace pc
