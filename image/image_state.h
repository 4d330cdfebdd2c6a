#pragma once

#include <cstdint>

#include "image/palette.h"
#include "image/vesa.h"
#include "image/victory.h"

namespace image {

// Every global of the picture readers, in one record: a global added here is put back by the
// same assignment as the others. All zero when the program is loaded.
struct ImageState {
  // The outcome of the last DrawBitmap: 0 when the picture was read and drawn, one of the codes
  // of image/bitmap.h, or else the error number of the file operation that failed (2: no such
  // file). Nothing in the program reads it; a picture that cannot be drawn is simply skipped.
  std::int16_t ImageStatus;
  // Kept from one victory screen to the next.
  BmpHeader VictoryHeader;    // the header of the last victory picture opened
  BmpPalette VictoryPalette;  // the palette, reduced to 0..63, of the last one accepted
  DacTable VictoryDacTable;   // the colour table that the victory screen rotates
  // The window of VESA mode 101h (640x480, 256 colours, one byte a pixel) onto video memory:
  // 64 KB banks shown one at a time at segment A000h. Set by DetectVesa101 and SetVesaMode101.
  // How many times the window granularity doubles to 64 KB: bank b sits at window position
  // b << VesaBankShift.
  std::uint16_t VesaBankShift;
  std::uint16_t VesaCurrentBank;  // the 64 KB bank of video memory now shown at A000h
  // The BIOS routine that positions the window, from the mode information.
  FarAddress VesaWindowFunc;
};
extern ImageState State;

// The globals by the names the picture readers use for them.
inline constinit std::int16_t& ImageStatus = State.ImageStatus;
inline constinit BmpHeader& VictoryHeader = State.VictoryHeader;
inline constinit BmpPalette& VictoryPalette = State.VictoryPalette;
inline constinit DacTable& VictoryDacTable = State.VictoryDacTable;
inline constinit std::uint16_t& VesaBankShift = State.VesaBankShift;
inline constinit std::uint16_t& VesaCurrentBank = State.VesaCurrentBank;
inline constinit FarAddress& VesaWindowFunc = State.VesaWindowFunc;

// Puts the picture readers' globals back to what they hold when the program is loaded: zero.
void ResetImageState();

}  // namespace image
