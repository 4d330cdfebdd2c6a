#include "tools/paint/tile_pictures.h"

#include <string>

#include "tools/paint/lettering.h"
#include "tools/paint/palette.h"

namespace paint {
namespace {

void PaintEmptyCell(Canvas& canvas) {
  const Rect cell = canvas.Bounds();
  canvas.Fill(cell, kDarkGrey);
  // Sunken: shade along the top and left, a lit edge along the bottom and right.
  canvas.Bevel(cell, 1, kBlack, kLightGrey);
  canvas.Bevel(cell.Inset(1), 1, kBlack, kDarkGrey);
}

}  // namespace

void PaintTile(Canvas& canvas, const Fonts& fonts, int value) {
  if (value == 0) {
    PaintEmptyCell(canvas);
    return;
  }
  const Rect tile = canvas.Bounds();
  canvas.Fill(tile, kTileFace);
  canvas.Outline(tile, kDarkGrey);
  canvas.Bevel(tile.Inset(1), 2, kTileLight, kTileShadow);
  WriteCentred(canvas, fonts,
               {.face = Face::kSansBold,
                .size = 36,
                .ramp = {kBlue},
                .shadow_ramp = {kTileShadow},
                .shadow_offset = {2, 2}},
               std::to_string(value), tile.Inset(3));
}

}  // namespace paint
