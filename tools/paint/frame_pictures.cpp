#include "tools/paint/frame_pictures.h"

#include <algorithm>

#include "tools/paint/lettering.h"
#include "tools/paint/palette.h"

namespace paint {
namespace {

constexpr int kScreenHeight = 480;
// The black area the game fills, inside its blue outline, and the raised rim around it.
constexpr Rect kOutline = {4, 32, 632, 444};
constexpr Rect kRim = {2, 30, 636, 448};

Rect ToCanvas(Rect screen, Point place) {
  return {screen.x - place.x, screen.y - place.y, screen.width, screen.height};
}

// The desktop: a deep blue that lightens towards the bottom of the screen.
void PaintDesktop(Canvas& canvas, Point place) {
  canvas.Dither(
      canvas.Bounds(), kBlue, kLightBlue,
      [place](int, int y) { return 0.15 + 0.7 * (y + place.y) / (kScreenHeight - 1.0); }, place);
}

}  // namespace

void PaintBackdrop(Canvas& canvas, Point place) {
  PaintDesktop(canvas, place);
  const Rect rim = ToCanvas(kRim, place);
  canvas.Bevel(rim, 1, kWhite, kBlack);
  canvas.Bevel(rim.Inset(1), 1, kLightGrey, kDarkGrey);
  const Rect outline = ToCanvas(kOutline, place);
  canvas.Fill(outline.Inset(1), kBlack);
  canvas.Outline(outline, kBlue);
}

void PaintWordmark(Canvas& canvas, const Fonts& fonts, Point place) {
  PaintDesktop(canvas, place);
  // A little tile bearing the figure 8, then the name.
  const Rect tile = {4, 3, 22, 22};
  canvas.Fill(tile, kTileFace);
  canvas.Bevel(tile, 2, kTileLight, kTileShadow);
  canvas.Outline(tile.Inset(-1), kBlack);
  WriteCentred(canvas, fonts,
               {.face = Face::kSansBold, .size = 16, .ramp = {kBlue}, .smooth = false}, "8", tile);
  WriteAt(canvas, fonts,
          {.face = Face::kSansBoldOblique,
           .size = 18,
           .ramp = {kLightGrey, kWhite},
           .shadow_ramp = {kBlack}},
          "Eight Puzzle", {tile.Right() + 9, 21});
}

void PaintTitleBar(Canvas& canvas, const Fonts& fonts) {
  const int width = canvas.width();
  // The game draws its dark top edge over the first two rows; they match it beforehand.
  canvas.Fill({0, 0, width, 2}, kDarkGrey);
  const Rect bar = {0, 2, width, canvas.height() - 2};
  // Flat behind the lettering, lightening towards the close box.
  constexpr int kGradientStart = 330;
  canvas.Dither(bar, kBlue, kLightBlue, [width](int x, int) {
    return (x - kGradientStart) / (width - 1.0 - kGradientStart);
  });
  const int baseline = bar.y + (bar.height + fonts.CapHeight(Face::kSansBold, 13)) / 2;
  const int end = WriteAt(
      canvas, fonts,
      {.face = Face::kSansBold, .size = 13, .ramp = {kLightBlue, kWhite}, .shadow_ramp = {kBlack}},
      "Eight Puzzle", {8, baseline});
  // Which board is which: the window has no other place to say it.
  WriteAt(canvas, fonts,
          {.face = Face::kSans, .size = 12, .ramp = {kLightGrey, kWhite}, .shadow_ramp = {kBlack}},
          "\u2013  make the left board match the right one", {end + 8, baseline});
}

void PaintCloseBox(Canvas& canvas) {
  canvas.Fill(canvas.Bounds(), kLightBlue);  // where the title bar ends
  canvas.Fill({0, 0, canvas.width(), 2}, kDarkGrey);
  const Rect button = {2, 2, canvas.width() - 4, canvas.height() - 2};
  canvas.Fill(button, kLightGrey);
  canvas.Outline(button, kBlack);
  canvas.Bevel(button.Inset(1), 1, kWhite, kDarkGrey);
  canvas.Fill({button.Right() + 1, 2, 2, canvas.height() - 2}, kWhite);
  // The cross, two pixels thick, centred in the button's face.
  const Rect face = button.Inset(2);
  const int span = std::min(face.width, face.height) - 7;
  const Point corner = {face.x + (face.width - span) / 2 - 1,
                        face.y + (face.height - span) / 2 - 1};
  canvas.Line(corner, {corner.x + span - 1, corner.y + span - 1}, kBlack, 2);
  canvas.Line({corner.x + span - 1, corner.y}, {corner.x, corner.y + span - 1}, kBlack, 2);
}

void PaintProgramName(Canvas& canvas, const Fonts& fonts) {
  canvas.Fill(canvas.Bounds(), kBlack);
  const Lettering name = {.face = Face::kSansBold, .size = 11, .ramp = {kDarkGrey, kWhite}};
  const int baseline = canvas.height() - 4;
  const int end = WriteAt(canvas, fonts, name, "Eight Puzzle", {0, baseline});
  WriteAt(canvas, fonts, {.face = Face::kSans, .size = 11, .ramp = {kDarkGrey, kLightGrey}},
          "version " PAINT_VERSION, {end + 6, baseline});
}

void PaintCopyright(Canvas& canvas, const Fonts& fonts) {
  canvas.Fill(canvas.Bounds(), kBlack);
  WriteAt(canvas, fonts, {.face = Face::kSans, .size = 11, .ramp = {kDarkGrey, kLightGrey}},
          "Copyright \u00A9 2026", {0, canvas.height() - 4});
}

}  // namespace paint
