#pragma once

#include <cstdint>

#include "image/palette.h"

namespace image {

// A far code address, segment and offset.
struct FarAddress {
  std::uint16_t segment;
  std::uint16_t offset;
};

// The window of VESA mode 101h (640x480, 256 colours, one byte a pixel) onto video memory: 64 KB
// banks shown one at a time at segment A000h. Set by DetectVesa101 and SetVesaMode101.
// How many times the window granularity doubles to 64 KB: bank b sits at window position
// b << VesaBankShift.
extern std::uint16_t VesaBankShift;
// The 64 KB bank of video memory now shown at A000h.
extern std::uint16_t VesaCurrentBank;
// The BIOS routine that positions the window, from the mode information.
extern FarAddress VesaWindowFunc;

// Whether a VESA BIOS is present and reports a usable mode 101h; if so, takes its window
// granularity and window function.
bool DetectVesa101();
// Enters mode 101h (video memory cleared) and shows bank 0.
void SetVesaMode101();
// 80x25 colour text, video mode 3.
void SetTextMode();
// Writes one pixel of mode 101h, moving the window only when the pixel lies in another bank.
// No clipping: x past 639 lands on a later row, y past 479 beyond the visible screen.
void PutPixel101(std::uint16_t x, std::uint16_t y, std::uint8_t colour);
// Loads all 256 DAC entries through the DAC's ports.
void LoadDacPalette(const DacTable& table);

}  // namespace image
