#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace paint {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::vector<Rgb>;

// The colours every 16-colour picture carries. Drawing any picture loads its palette for the
// whole screen, so they all share this one; the frame the game draws itself uses black, blue,
// light grey, dark grey and white, which keep their usual places.
enum Colour : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kDarkGreen = 2,
  kTeal = 3,
  kDarkRed = 4,
  kTileFace = 5,
  kTileShadow = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kGreen = 10,
  kTileLight = 11,
  kRed = 12,
  kGold = 13,
  kYellow = 14,
  kWhite = 15,
};

// Components are multiples of 4 so that the 6-bit DAC shows them without rounding.
inline constexpr std::array<Rgb, 16> kSharedColours = {{
    {0x00, 0x00, 0x00},  // black
    {0x00, 0x00, 0xA8},  // blue
    {0x00, 0x78, 0x3C},  // dark green
    {0x00, 0x8C, 0x8C},  // teal
    {0xA8, 0x00, 0x00},  // dark red
    {0xE8, 0xD8, 0xB0},  // tile face: warm ivory
    {0xA0, 0x78, 0x40},  // tile shadow: tan
    {0xC0, 0xC0, 0xC0},  // light grey
    {0x80, 0x80, 0x80},  // dark grey
    {0x4C, 0x7C, 0xFC},  // light blue
    {0x48, 0xC8, 0x68},  // green
    {0xFC, 0xF4, 0xDC},  // tile highlight
    {0xF0, 0x48, 0x38},  // red
    {0xD8, 0xA8, 0x30},  // gold
    {0xFC, 0xE8, 0x58},  // yellow
    {0xFC, 0xFC, 0xFC},  // white
}};

inline Palette SharedPalette() { return {kSharedColours.begin(), kSharedColours.end()}; }

}  // namespace paint
