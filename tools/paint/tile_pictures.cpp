#include "tools/paint/tile_pictures.h"

#include <algorithm>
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
  // The game's tiles are 59 pixels wide; a larger tile (the icon's) grows its number, its
  // bevel and its shadow with it.
  const int scale = std::max(1, tile.width / 59);
  canvas.Fill(tile, kTileFace);
  canvas.Outline(tile, kDarkGrey);
  canvas.Bevel(tile.Inset(1), 2 * scale, kTileLight, kTileShadow);
  WriteCentred(canvas, fonts,
               {.face = Face::kSansBold,
                .size = 36 * tile.width / 59,
                .ramp = {kBlue},
                .shadow_ramp = {kTileShadow},
                .shadow_offset = {2 * scale, 2 * scale}},
               std::to_string(value), tile.Inset(1 + 2 * scale));
}

}  // namespace paint
