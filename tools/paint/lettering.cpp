/*
 * Turns text into an ink mask through Fonts and stamps that mask on a canvas in the colours of a
 * Lettering. Both writing functions render first, work out an origin (left edge of the ink,
 * baseline row) and hand over to Put, which lays the shadow under the ink.
 */
#include "tools/paint/lettering.h"

namespace paint {
namespace {

void Put(Canvas& canvas, const Lettering& lettering, const Coverage& ink, Point origin) {
  // An empty shadow ramp means no shadow; otherwise it goes first, so the lettering covers it
  // where they overlap.
  if (!lettering.shadow_ramp.empty()) {
    canvas.Stamp(ink, {origin.x + lettering.shadow_offset.x, origin.y + lettering.shadow_offset.y},
                 lettering.shadow_ramp);
  }
  canvas.Stamp(ink, origin, lettering.ramp);
}

}  // namespace

void WriteCentred(Canvas& canvas, const Fonts& fonts, const Lettering& lettering,
                  std::string_view text, Rect box) {
  const Coverage ink = fonts.Render(lettering.face, lettering.size, text, lettering.smooth);
  const int cap_height = fonts.CapHeight(lettering.face, lettering.size);
  // Half the spare height plus the capitals' height gives the baseline: a box 22 high at y 3 with
  // capitals of 12 puts it at 3 + 34 / 2 = 20.
  Put(canvas, lettering, ink,
      {box.x + (box.width - ink.width) / 2, box.y + (box.height + cap_height) / 2});
}

int WriteAt(Canvas& canvas, const Fonts& fonts, const Lettering& lettering, std::string_view text,
            Point left_baseline) {
  const Coverage ink = fonts.Render(lettering.face, lettering.size, text, lettering.smooth);
  Put(canvas, lettering, ink, left_baseline);
  return left_baseline.x + ink.width;
}

int InkWidth(const Fonts& fonts, const Lettering& lettering, std::string_view text) {
  return fonts.Render(lettering.face, lettering.size, text, lettering.smooth).width;
}

}  // namespace paint
