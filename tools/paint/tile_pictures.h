#pragma once

#include "tools/paint/canvas.h"
#include "tools/paint/fonts.h"

namespace paint {

// A numbered tile, 1 to 8, or the empty cell for 0, filling the canvas.
void PaintTile(Canvas& canvas, const Fonts& fonts, int value);

}  // namespace paint
