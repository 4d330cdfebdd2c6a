#pragma once

#include <cstdint>
#include <vector>

#include "tools/paint/fonts.h"

namespace paint {

// The sizes of the game's icon in the desktop's icon theme.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The game's icon, `size` pixels square, as rows of red, green, blue and alpha bytes from the
// top: the board in its ordered arrangement, its tiles painted as the game's own, on the grey
// of the game's frame. It is painted large and scaled down by averaging, so that the small
// sizes keep the look of the large ones.
std::vector<std::uint8_t> PaintIcon(const Fonts& fonts, int size);

// The icon a window shows, painted at build time by paint_icon_source into the program that
// shows it: kIconSourceSize pixels square, the same pixels as PaintIcon gives at that size.
inline constexpr int kIconSourceSize = 64;

}  // namespace paint
