#pragma once

#include <string_view>

#include "tools/paint/canvas.h"
#include "tools/paint/fonts.h"

namespace paint {

// A push button. Its last column and row are the window's grey: the button is also drawn one
// pixel right of and below its place while the pointer is on it, and what that leaves behind
// when the button is redrawn must blend into the window.
void PaintButton(Canvas& canvas, const Fonts& fonts, std::string_view label);
// The name of a status value, on black, with a dotted leader towards the value.
void PaintStatusLabel(Canvas& canvas, const Fonts& fonts, std::string_view label);
// The badge shown while a solution is being searched for, and the patch of window grey that
// takes its place afterwards.
void PaintSearching(Canvas& canvas, const Fonts& fonts);
void PaintWindowPatch(Canvas& canvas);
// The badge shown when the player has put the tiles in order.
void PaintSolved(Canvas& canvas, const Fonts& fonts);

}  // namespace paint
