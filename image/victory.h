#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "image/palette.h"

namespace image {

// The first 54 bytes of a victory picture: the file header and a 40-byte info header.
struct BmpHeader {
  std::array<std::uint8_t, 54> bytes;

  std::int32_t Width() const;
  std::int32_t Height() const;
  std::uint16_t BitsPerPixel() const;
  // The first colour table entry that the victory screen rotates: the low byte of the count of
  // important colours.
  std::uint8_t FirstCycledEntry() const;
};

// 256 palette entries of 4 bytes: blue, green, red, reserved.
using BmpPalette = std::array<std::uint8_t, 1024>;

// Shows the 256-colour picture `file_name` in VESA mode 101h, its top row at screen row y and
// its first drawn column at x + 1, then rotates its colours every 100 ms until a key is pressed,
// reads that key and leaves the display in text mode 3. Without VESA nothing is read and the
// rotation runs on whatever VictoryPalette (image/image_state.h) holds.
void ShowVictoryScreen(std::string_view file_name, std::int16_t x, std::int16_t y);

// Reads and draws a victory picture in mode 101h. Fills `header` always, `palette` only for a
// picture that passes the header tests. Any failing file operation ends the program with the
// runtime error report.
void DrawVesaBitmap(std::string_view file_name, std::int16_t x, std::int16_t y, BmpPalette& palette,
                    BmpHeader& header);

}  // namespace image
