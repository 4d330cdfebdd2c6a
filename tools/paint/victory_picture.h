#pragma once

#include <cstdint>

#include "tools/paint/canvas.h"
#include "tools/paint/fonts.h"
#include "tools/paint/palette.h"

namespace paint {

// The 256-colour picture shown when the player solves the puzzle. While it is on the screen
// the colours from entry kVictoryStillColours up rotate by one place every tenth of a second;
// the entries below stay put. The background is a spiral painted in the rotating entries, so
// it turns; the lettering and the little board use the still ones.
inline constexpr std::uint8_t kVictoryStillColours = 64;

Palette VictoryPalette();
void PaintVictory(Canvas& canvas, const Fonts& fonts);

}  // namespace paint
