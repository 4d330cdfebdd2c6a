#pragma once

#include <cstdint>

#include "image/palette.h"
#include "image/vesa.h"
#include "image/victory.h"
#include "platform/program_globals.h"

namespace image {

// Every global of the picture readers, in one record kept by the run: a global added here
// starts each run at zero as the others do, and no run sees another's.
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
// The picture readers' globals in the current run (platform::RunProgram); a run starts with them
// zero, as a freshly loaded program does.
inline ImageState& State() { return platform::Globals<ImageState>(); }

}  // namespace image
