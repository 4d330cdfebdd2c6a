#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/paint/canvas.h"
#include "tools/paint/fonts.h"
#include "tools/paint/geometry.h"

namespace paint {

// How a piece of text looks: its face and size, the colours its ink takes (faintest first) and
// an optional drop shadow put down first, `shadow_offset` away.
struct Lettering {
  Face face = Face::kSans;
  int size = 12;
  std::vector<std::uint8_t> ramp;
  bool smooth = true;
  std::vector<std::uint8_t> shadow_ramp = {};
  Point shadow_offset = {1, 1};
};

// Writes `text` centred in `box`: its ink centred across, its capitals centred from top to
// bottom, so that labels with and without descenders sit on one line.
void WriteCentred(Canvas& canvas, const Fonts& fonts, const Lettering& lettering,
                  std::string_view text, Rect box);

// Writes `text` with its ink starting at `left` and its baseline on row `baseline`; returns
// the column just right of the ink.
int WriteAt(Canvas& canvas, const Fonts& fonts, const Lettering& lettering, std::string_view text,
            Point left_baseline);

// Width of the ink of `text`.
int InkWidth(const Fonts& fonts, const Lettering& lettering, std::string_view text);

}  // namespace paint
