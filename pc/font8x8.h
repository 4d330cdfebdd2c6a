#pragma once

#include <array>
#include <cstdint>

namespace pc {

// The graphics kernel's 8x8 bitmap font, covering printable ASCII.
inline constexpr int kGlyphSize = 8;

// One character cell: eight rows top to bottom, bit 7 of a row its leftmost pixel.
using Glyph = std::array<std::uint8_t, kGlyphSize>;

// The glyph of `c`; a character outside printable ASCII is an empty cell.
const Glyph& GlyphOf(char c);

}  // namespace pc
