#pragma once

#include <cstdint>

#include "image/palette.h"

namespace image {

// A far code address, segment and offset.
struct FarAddress {
  std::uint16_t segment;
  std::uint16_t offset;
};

// The window of VESA mode 101h onto video memory is kept in image/image_state.h.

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
