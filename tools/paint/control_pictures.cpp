/*
 * Paints buttons, status labels and badges, taking their sizes from the canvas they are given.
 * Each painter covers the whole canvas and then lays shapes and lettering on top. Later calls
 * overwrite earlier ones, so the order counts: RoundCorners has to follow Outline, which would
 * otherwise fill the corners again.
 */
#include "tools/paint/control_pictures.h"

#include "tools/paint/lettering.h"
#include "tools/paint/palette.h"

namespace paint {
namespace {

// Clears the four corner pixels of `area`, which rounds a one-pixel outline.
void RoundCorners(Canvas& canvas, Rect area, std::uint8_t background) {
  canvas.Set(area.x, area.y, background);
  canvas.Set(area.Right(), area.y, background);
  canvas.Set(area.x, area.Bottom(), background);
  canvas.Set(area.Right(), area.Bottom(), background);
}

}  // namespace

void PaintButton(Canvas& canvas, const Fonts& fonts, std::string_view label) {
  canvas.Fill(canvas.Bounds(), kLightGrey);
  // One pixel short each way: on a canvas 80 wide the button takes columns 0..78, and column 79
  // keeps the grey.
  const Rect button = {0, 0, canvas.width() - 1, canvas.height() - 1};
  canvas.Outline(button, kBlack);
  RoundCorners(canvas, button, kLightGrey);
  // The bevel lies just inside the one-pixel outline and is two wide, hence the inset of 3 for the
  // label.
  canvas.Bevel(button.Inset(1), 2, kWhite, kDarkGrey);
  WriteCentred(canvas, fonts, {.face = Face::kSansBold, .size = 13, .ramp = {kDarkGrey, kBlack}},
               label, button.Inset(3));
}

void PaintStatusLabel(Canvas& canvas, const Fonts& fonts, std::string_view label) {
  canvas.Fill(canvas.Bounds(), kBlack);
  const int baseline = 14;
  const int end =
      WriteAt(canvas, fonts, {.face = Face::kSansBold, .size = 14, .ramp = {kGold, kYellow}}, label,
              {0, baseline});
  // The dots sit on the baseline row, one every three pixels. A label that ends too near the right
  // edge simply gets none.
  for (int x = end + 4; x < canvas.width() - 1; x += 3) canvas.Set(x, baseline, kDarkGrey);
}

void PaintSearching(Canvas& canvas, const Fonts& fonts) {
  canvas.Fill(canvas.Bounds(), kLightGrey);
  const Rect badge = {0, 0, canvas.width() - 1, canvas.height() - 1};
  // The badge drawn next hides all of this but the last column and the last row.
  canvas.Fill({badge.x + 1, badge.y + 1, badge.width, badge.height}, kDarkGrey);  // shadow
  canvas.Fill(badge, kYellow);
  canvas.Outline(badge, kBlack);
  WriteCentred(canvas, fonts, {.face = Face::kCondensedBold, .size = 11, .ramp = {kGold, kBlack}},
               "Searching\u2026", badge);
}

void PaintWindowPatch(Canvas& canvas) { canvas.Fill(canvas.Bounds(), kLightGrey); }

void PaintSolved(Canvas& canvas, const Fonts& fonts) {
  canvas.Fill(canvas.Bounds(), kBlack);
  const Rect badge = canvas.Bounds();
  canvas.Fill(badge, kGreen);
  canvas.Outline(badge, kDarkGreen);
  RoundCorners(canvas, badge, kBlack);
  canvas.Bevel(badge.Inset(1), 2, kWhite, kDarkGreen);
  WriteCentred(canvas, fonts,
               {.face = Face::kSansBold,
                .size = 20,
                .ramp = {kLightGrey, kWhite},
                .shadow_ramp = {kDarkGreen}},
               "Solved!", badge);
}

}  // namespace paint
