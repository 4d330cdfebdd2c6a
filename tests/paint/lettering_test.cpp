/*
 * Writes short words onto small canvases of colour 0 and judges the result by its pixels alone.
 * The tests draw with the fixture's fonts and lettering, then ask BoxOf how far one colour reaches
 * and compare those edges with a box, a baseline or another drawing. The ink is colour 9
 * throughout, which keeps it apart from ground and shadow.
 */
#include "tools/paint/lettering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace paint {
namespace {

struct InkBox {
  // Starts inside out, so the first matching pixel sets all four edges. If the colour is absent,
  // right stays -1.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

InkBox BoxOf(const Canvas& canvas, std::uint8_t colour) {
  InkBox box;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.At(x, y) != colour) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

class LetteringTest : public ::testing::Test {
 protected:
  Fonts fonts_{PAINT_FONT_DIR};
  // BoxOf matches one exact colour, so the ramp has a single entry and smoothing is off.
  const Lettering sharp_ = {.face = Face::kSansBold, .size = 16, .ramp = {9}, .smooth = false};
};

TEST_F(LetteringTest, CentredCapitalsSitInTheMiddleOfTheBox) {
  Canvas canvas(100, 40, 0);
  const Rect box = {10, 4, 80, 30};
  WriteCentred(canvas, fonts_, sharp_, "HELLO", box);
  const InkBox ink = BoxOf(canvas, 9);
  // With no ink the margins below would be worked out from the starting values.
  ASSERT_GE(ink.right, 0);
  // Equal margins, give or take the pixel an odd difference leaves over.
  EXPECT_LE(std::abs((ink.left - box.x) - (box.Right() - ink.right)), 1);
  EXPECT_LE(std::abs((ink.top - box.y) - (box.Bottom() - ink.bottom)), 1);
}

TEST_F(LetteringTest, DescendersHangBelowTheCentredLine) {
  Canvas capitals(100, 40, 0);
  Canvas with_descender(100, 40, 0);
  const Rect box = {0, 0, 100, 40};
  WriteCentred(capitals, fonts_, sharp_, "Sa", box);
  WriteCentred(with_descender, fonts_, sharp_, "Sp", box);
  // Both stand on one baseline: the tops of the capitals agree, the p reaches lower.
  EXPECT_EQ(BoxOf(capitals, 9).top, BoxOf(with_descender, 9).top);
  EXPECT_GT(BoxOf(with_descender, 9).bottom, BoxOf(capitals, 9).bottom);
}

TEST_F(LetteringTest, ShadowGoesUnderTheInkAtItsOffset) {
  Canvas canvas(60, 30, 0);
  Lettering shadowed = sharp_;
  shadowed.shadow_ramp = {4};
  shadowed.shadow_offset = {2, 3};
  const int end = WriteAt(canvas, fonts_, shadowed, "T", {5, 20});
  const InkBox ink = BoxOf(canvas, 9);
  const InkBox shadow = BoxOf(canvas, 4);
  EXPECT_EQ(ink.left, 5);
  EXPECT_EQ(end, ink.right + 1);
  EXPECT_EQ(ink.bottom, 19);  // standing on row 20's baseline
  // The shadow moves right and down, so its right and bottom edges show past the ink.
  EXPECT_EQ(shadow.right, ink.right + 2);
  EXPECT_EQ(shadow.bottom, ink.bottom + 3);
}

}  // namespace
}  // namespace paint
