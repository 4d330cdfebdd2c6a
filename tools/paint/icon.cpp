#include "tools/paint/icon.h"

#include "tools/paint/canvas.h"
#include "tools/paint/palette.h"
#include "tools/paint/tile_pictures.h"

namespace paint {
namespace {

// The large picture every size is scaled down from: 512 pixels square, large enough for the
// 256-pixel icon to take the average of four pixels each.
constexpr int kMasterSize = 512;
constexpr int kMargin = 17;
constexpr int kGap = 8;
constexpr int kTile = (kMasterSize - 2 * kMargin - 2 * kGap) / 3;

Canvas PaintMaster(const Fonts& fonts) {
  Canvas master(kMasterSize, kMasterSize, kLightGrey);
  master.Bevel(master.Bounds(), 6, kWhite, kDarkGrey);
  master.Fill(master.Bounds().Inset(kMargin - kGap / 2), kBlack);
  for (int cell = 1; cell <= 9; ++cell) {
    Canvas tile(kTile, kTile, kBlack);
    PaintTile(tile, fonts, cell % 9);  // ordered: 1 to 8, the blank last
    const int left = kMargin + (kTile + kGap) * ((cell - 1) % 3);
    const int top = kMargin + (kTile + kGap) * ((cell - 1) / 3);
    for (int y = 0; y < kTile; ++y) {
      for (int x = 0; x < kTile; ++x) master.Set(left + x, top + y, tile.At(x, y));
    }
  }
  return master;
}

}  // namespace

std::vector<std::uint8_t> PaintIcon(const Fonts& fonts, int size) {
  const Canvas master = PaintMaster(fonts);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The master's pixels that fall within this one.
      const int left = x * kMasterSize / size;
      const int right = (x + 1) * kMasterSize / size;
      const int top = y * kMasterSize / size;
      const int bottom = (y + 1) * kMasterSize / size;
      int red = 0;
      int green = 0;
      int blue = 0;
      for (int my = top; my < bottom; ++my) {
        for (int mx = left; mx < right; ++mx) {
          const Rgb& colour = kSharedColours[master.At(mx, my)];
          red += colour.red;
          green += colour.green;
          blue += colour.blue;
        }
      }
      const int count = (right - left) * (bottom - top);
      for (const int sum : {red, green, blue}) {
        rgba.push_back(static_cast<std::uint8_t>((sum + count / 2) / count));
      }
      rgba.push_back(0xFF);
    }
  }
  return rgba;
}

}  // namespace paint
