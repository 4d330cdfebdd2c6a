#pragma once

#include "tools/paint/canvas.h"
#include "tools/paint/fonts.h"
#include "tools/paint/geometry.h"

namespace paint {

// The pictures around the game's window. `place` is the screen position the game draws the
// picture at, so that pictures meeting on the screen continue one another's backdrop.

// The desktop behind the window, with a blue outline around the black area the game fills.
void PaintBackdrop(Canvas& canvas, Point place);
// The program's wordmark on the desktop above the window.
void PaintWordmark(Canvas& canvas, const Fonts& fonts, Point place);
void PaintTitleBar(Canvas& canvas, const Fonts& fonts);
// Its left two columns continue the title bar, then comes the close button.
void PaintCloseBox(Canvas& canvas);
void PaintProgramName(Canvas& canvas, const Fonts& fonts);
void PaintCopyright(Canvas& canvas, const Fonts& fonts);

}  // namespace paint
