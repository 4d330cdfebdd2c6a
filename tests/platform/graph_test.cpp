/*
 * Drives the program's drawing calls and checks them by the picture the monitor shows, not by
 * video memory. The fixture starts graphics on a headless machine; a test then draws, takes a
 * snapshot of the rendered image as palette indices, and looks up or counts pixels in it. Line
 * colour, fill style and palette persist from call to call until the next InitGraph, while a
 * snapshot does not follow later drawing. Several flood fills are also compared with a separate
 * breadth-first fill worked out from the snapshot taken before. The closing tests run whole
 * programs whose graphics driver is absent or closed, and check exit code and error text.
 */
#include "platform/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/font8x8.h"
#include "pc/machine.h"
#include "platform/interrupts.h"
#include "platform/run.h"
#include "tests/pc/shown_colors.h"

namespace platform {
namespace {

using hosts::headless::HeadlessMachine;
using video_test::StandardIndexAt;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kWhite = 15;

struct Point {
  int x;
  int y;
};

// The screen as colour indices of the standard palette, read from what the monitor shows.
class Screen {
 public:
  explicit Screen(const pc::RgbImage& image)
      : indices_(static_cast<std::size_t>(kWidth * kHeight)) {
    // Every pixel is translated once, here, so later drawing on the machine leaves this snapshot
    // as it is.
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) indices_[Index(x, y)] = StandardIndexAt(image, x, y);
    }
  }
  // There is no range check: x must be 0 to 639 and y 0 to 479. An x of 640 would quietly read the
  // first pixel of the next row.
  int At(int x, int y) const { return indices_[Index(x, y)]; }
  int Count(int color) const {
    return static_cast<int>(std::count(indices_.begin(), indices_.end(), color));
  }
  std::vector<Point> PointsOf(int color) const {
    std::vector<Point> points;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (At(x, y) == color) points.push_back({x, y});
      }
    }
    return points;
  }

 private:
  // Row by row from the top left: (639, 479) gives 479 * 640 + 639 = 307199, the last element.
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y * kWidth + x); }
  std::vector<int> indices_;
};

// Graphics mode is already on when a test body begins, with a black screen and white as both line
// and fill colour.
class GraphTest : public ::testing::Test {
 protected:
  GraphTest() { Start(); }

  void Start() {
    // InitGraph takes both by reference and writes its answer back, so they have to be variables.
    std::int16_t driver = kVgaDriver;
    std::int16_t mode = kVgaHiMode;
    InitGraph(driver, mode, "");
  }
  Screen Shown() { return Screen(pc_.machine().vga().Render()); }
  // Paints the whole screen one colour, the way a program would clear it.
  void Clear(int color) {
    // The fill style stays changed afterwards, so a test that wants another colour for its own
    // bars must set it after this call.
    SetFillStyle(kSolidFill, static_cast<std::uint16_t>(color));
    // Both corners belong to the bar, hence the last column and row and not the width and height.
    Bar(0, 0, kWidth - 1, kHeight - 1);
  }
  // Fills from `seed` up to `border` in `fill`, checks every pixel against a reference fill of
  // the screen as it stood, and gives the screen after.
  Screen FloodFillChecked(Point seed, int border, int fill);

  // Must come before scope_, which is built from its run and has to end before the machine goes.
  HeadlessMachine pc_;
  platform::CurrentRunScope scope_{pc_.run()};
};

TEST_F(GraphTest, InitGraphReportsTheVgaDriverAndEntersA16ColourScreenClearedToBlack) {
  // Zeros go in, so the numbers checked below are the ones InitGraph wrote back. The fixture has
  // already started graphics once; this is a second start.
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, kVgaDriver);
  EXPECT_EQ(mode, kVgaHiMode);
  EXPECT_EQ(pc_.machine().vga().mode(), pc::VideoMode::kPlanar640x480);
  EXPECT_EQ(Shown().Count(kBlack), kWidth * kHeight);
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
}

TEST_F(GraphTest, EachInitGraphStartsAfresh) {
  SetColor(kDarkGrey);
  SetFillStyle(kSolidFill, kLightGrey);
  Bar(0, 0, 9, 9);
  // The palette is changed too: colour 1 now shows what colour 15 shows.
  Registers set_palette;
  // Video BIOS function 10h, subfunction 0, sets one palette register: BL is the register, BH its
  // value. 63 is the value register 15 holds by default.
  set_palette.ax = 0x1000;
  set_palette.bx = Registers::Word(63, kBlue);
  Intr(0x10, set_palette);

  Start();
  // Each drawing shows one setting that must have been reset: the pixel the palette, the one-point
  // line the line colour, the one-point bar the fill colour.
  PutPixel(20, 20, kBlue);
  Line(0, 0, 0, 0);
  Bar(5, 5, 5, 5);
  const Screen screen = Shown();
  EXPECT_EQ(screen.At(20, 20), kBlue);  // standard palette again
  EXPECT_EQ(screen.At(0, 0), kWhite);   // line colour 15
  EXPECT_EQ(screen.At(5, 5), kWhite);   // fill colour 15
  EXPECT_EQ(screen.At(9, 9), kBlack);   // the old bar was cleared
}

TEST_F(GraphTest, CloseGraphReturnsToTheModeCurrentAtTheLastInitGraph) {
  // The machine was in text mode when the fixture called InitGraph, so that is where the first
  // CloseGraph leads.
  CloseGraph();
  EXPECT_EQ(pc_.machine().vga().mode(), pc::VideoMode::kText80x25);

  Registers vesa_mode;
  // VESA function 4F02h sets the mode given in BX; 0101h is 640 by 480 in 256 colours. The first
  // Start finds this mode, the second finds the planar one, and CloseGraph must return to the
  // latter.
  vesa_mode.ax = 0x4F02;
  vesa_mode.bx = 0x0101;
  Intr(0x10, vesa_mode);
  Start();
  Start();  // a second call with the graphics mode current: that is the mode to go back to
  CloseGraph();
  EXPECT_EQ(pc_.machine().vga().mode(), pc::VideoMode::kPlanar640x480);
}

TEST_F(GraphTest, TextModeShowsABlackScreenAfterCloseGraph) {
  // White first, so that a black picture afterwards cannot be the one InitGraph left.
  Clear(kWhite);
  CloseGraph();
  const pc::RgbImage image = pc_.machine().vga().Render();
  EXPECT_TRUE(
      std::all_of(image.rgb.begin(), image.rgb.end(), [](std::uint8_t v) { return v == 0; }));
}

TEST_F(GraphTest, ShowsTheStandardPalette) {
  // Colour n goes to column n of the top row, which makes the column the expected index.
  for (int color = 0; color < 16; ++color)
    PutPixel(static_cast<std::int16_t>(color), 0, static_cast<std::uint16_t>(color));
  const Screen screen = Shown();
  for (int color = 0; color < 16; ++color) EXPECT_EQ(screen.At(color, 0), color);
}

struct PixelCase {
  int x;
  int y;
  int color;
  int shown;  // -1: nothing shown anywhere
};

class PutPixelTest : public GraphTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(PutPixelTest, SetsOnePixelOnScreenKeepingFourBitsOfTheColour) {
  const PixelCase c = GetParam();
  PutPixel(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y),
           static_cast<std::uint16_t>(c.color));
  const Screen screen = Shown();
  if (c.shown < 0) {
    // A point off the screen must not turn up elsewhere: (640, 10) taken as a plain offset would
    // light (0, 11).
    EXPECT_EQ(screen.Count(kBlack), kWidth * kHeight);
  } else {
    EXPECT_EQ(screen.At(c.x, c.y), c.shown);
    // Exactly one pixel differs from black, so a visible case must not expect black as its colour.
    EXPECT_EQ(screen.Count(kBlack), kWidth * kHeight - 1);
  }
}

// Only the low four bits of a colour count: 0x1F gives 15, 0x87 gives 7 and 0xFFF2 gives 2. The
// negative cases lie just past each edge, and one lies at the limits of a 16-bit coordinate.
INSTANTIATE_TEST_SUITE_P(
    Points, PutPixelTest,
    ::testing::Values(PixelCase{0, 0, kWhite, kWhite}, PixelCase{639, 479, kCyan, kCyan},
                      PixelCase{639, 0, 0x1F, kWhite}, PixelCase{0, 479, 0x87, kLightGrey},
                      PixelCase{300, 200, 0xFFF2, kGreen}, PixelCase{-1, 0, kWhite, -1},
                      PixelCase{0, -1, kWhite, -1}, PixelCase{640, 10, kWhite, -1},
                      PixelCase{10, 480, kWhite, -1}, PixelCase{-32768, 32767, kWhite, -1}));

struct LineCase {
  int x1;
  int y1;
  int x2;
  int y2;
};

class LineTest : public GraphTest, public ::testing::WithParamInterface<LineCase> {};

// A one-pixel line: both ends lit, one pixel for each step along its longer axis, each within
// half a pixel of the ideal line, none outside the box the two ends span.
TEST_P(LineTest, DrawsBothEndsAndOnePixelPerStepNearTheIdealLine) {
  const LineCase c = GetParam();
  SetColor(kDarkGrey);
  Line(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
       static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2));
  const Screen screen = Shown();
  EXPECT_EQ(screen.At(c.x1, c.y1), kDarkGrey);
  EXPECT_EQ(screen.At(c.x2, c.y2), kDarkGrey);
  const int dx = c.x2 - c.x1;
  const int dy = c.y2 - c.y1;
  // The line from (10, 10) to (300, 40) has dx 290 and dy 30, so 290 steps and 291 pixels.
  const int steps = std::max(std::abs(dx), std::abs(dy));
  const std::vector<Point> lit = screen.PointsOf(kDarkGrey);
  ASSERT_EQ(static_cast<int>(lit.size()), steps + 1);
  // On an exact diagonal both axes are equally long, and x is taken as the longer one.
  const bool x_major = std::abs(dx) >= std::abs(dy);
  std::vector<int> per_step(static_cast<std::size_t>(steps + 1));
  for (const Point p : lit) {
    EXPECT_GE(p.x, std::min(c.x1, c.x2));
    EXPECT_LE(p.x, std::max(c.x1, c.x2));
    EXPECT_GE(p.y, std::min(c.y1, c.y2));
    EXPECT_LE(p.y, std::max(c.y1, c.y2));
    // Distance from the first end, whichever way the line runs, so lines drawn leftwards or
    // upwards count from 0 too.
    const int major = x_major ? std::abs(p.x - c.x1) : std::abs(p.y - c.y1);
    ++per_step[static_cast<std::size_t>(major)];
    // A line that is a single point has no steps to divide by.
    if (steps > 0) {
      const double t = static_cast<double>(major) / steps;
      // On (10, 10)-(300, 40), step 29 has t = 0.1 and an ideal y of 13, so the pixel in column 39
      // must be in row 13.
      const double ideal_minor = x_major ? c.y1 + t * dy : c.x1 + t * dx;
      EXPECT_LE(std::abs((x_major ? p.y : p.x) - ideal_minor), 0.5);
    }
  }
  // The right total alone would allow two pixels at one step and a gap at another.
  EXPECT_TRUE(std::all_of(per_step.begin(), per_step.end(), [](int n) { return n == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTest,
                         ::testing::Values(LineCase{5, 5, 5, 5}, LineCase{10, 20, 200, 20},
                                           LineCase{200, 20, 10, 20}, LineCase{30, 400, 30, 10},
                                           LineCase{0, 0, 479, 479}, LineCase{639, 0, 160, 479},
                                           LineCase{10, 10, 300, 40}, LineCase{300, 40, 10, 10},
                                           LineCase{100, 100, 120, 300}, LineCase{0, 479, 639, 0}));

TEST_F(GraphTest, LinePartlyOffTheScreenDrawsItsVisiblePart) {
  Line(-10, 5, 10, 5);
  Line(630, 470, 650, 490);
  const Screen screen = Shown();
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(screen.At(x, 5), kWhite) << x;
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(screen.At(630 + i, 470 + i), kWhite) << i;
  // Columns 0 to 10 of the first line make 11 pixels; the second shows 10, from (630, 470) to
  // (639, 479).
  EXPECT_EQ(screen.Count(kWhite), 11 + 10);
}

struct BoxCase {
  int x1;
  int y1;
  int x2;
  int y2;
};

class BoxTest : public GraphTest, public ::testing::WithParamInterface<BoxCase> {
 protected:
  // Cyan is neither black nor a colour these tests draw with, so a pixel wrongly cleared to black
  // shows up as well.
  void SetUp() override { Clear(kCyan); }
  // The corners may come in either order, as in the case (20, 35)-(10, 30), so the bounds are
  // sorted first. All four edges count as inside.
  bool Inside(int x, int y) const {
    const BoxCase c = GetParam();
    return x >= std::min(c.x1, c.x2) && x <= std::max(c.x1, c.x2) && y >= std::min(c.y1, c.y2) &&
           y <= std::max(c.y1, c.y2);
  }
  bool OnEdge(int x, int y) const {
    const BoxCase c = GetParam();
    // Matching one coordinate is not enough: x == x1 holds for a whole screen column, so the point
    // must also lie within the box.
    return Inside(x, y) && (x == c.x1 || x == c.x2 || y == c.y1 || y == c.y2);
  }
  // Takes a function from x and y to the expected colour and compares it with all 307200 pixels.
  template <typename Expected>
  void ExpectScreen(Expected expected) {
    const Screen screen = Shown();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The counter moves only on a mismatch. The first five are reported one by one and the
        // rest just counted, which keeps a badly wrong picture from flooding the output.
        if (screen.At(x, y) != expected(x, y) && ++wrong <= 5) {
          ADD_FAILURE() << "(" << x << ", " << y << ") shows " << screen.At(x, y);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  static std::int16_t Word(int v) { return static_cast<std::int16_t>(v); }
};

TEST_P(BoxTest, RectangleDrawsTheFourEdgesInTheLineColourAndLeavesTheInside) {
  const BoxCase c = GetParam();
  SetColor(kWhite);
  Rectangle(Word(c.x1), Word(c.y1), Word(c.x2), Word(c.y2));
  ExpectScreen([&](int x, int y) { return OnEdge(x, y) ? kWhite : kCyan; });
}

TEST_P(BoxTest, BarFillsTheRectangleWithTheFillColourAndNoOutline) {
  const BoxCase c = GetParam();
  // The line colour differs from the fill colour, so an outline drawn by mistake would be seen.
  SetColor(kWhite);
  SetFillStyle(kSolidFill, kLightGrey);
  Bar(Word(c.x1), Word(c.y1), Word(c.x2), Word(c.y2));
  ExpectScreen([&](int x, int y) { return Inside(x, y) ? kLightGrey : kCyan; });
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxTest,
                         ::testing::Values(BoxCase{10, 30, 20, 35}, BoxCase{20, 35, 10, 30},
                                           BoxCase{100, 100, 100, 100}, BoxCase{0, 0, 639, 479},
                                           BoxCase{50, 60, 400, 60}, BoxCase{7, 8, 7, 300}));

TEST_F(GraphTest, BarIsClippedToTheScreen) {
  SetFillStyle(kSolidFill, kLightGrey);
  Bar(-20, -20, 4, 9);
  Bar(630, 470, 700, 600);
  const Screen screen = Shown();
  EXPECT_EQ(screen.At(0, 0), kLightGrey);
  EXPECT_EQ(screen.At(4, 9), kLightGrey);
  EXPECT_EQ(screen.At(639, 479), kLightGrey);
  // The first bar shows columns 0 to 4 and rows 0 to 9, 50 pixels; the second shows columns and
  // rows from 630 and 470 to the edges, 100 pixels.
  EXPECT_EQ(screen.Count(kLightGrey), 5 * 10 + 10 * 10);
}

// The reference fill: breadth first over the 4-connected neighbours that are not of the border
// colour.
std::vector<bool> ReferenceRegion(const Screen& screen, Point seed, int border) {
  std::vector<bool> region(static_cast<std::size_t>(kWidth * kHeight));
  const auto at = [](Point p) { return static_cast<std::size_t>(p.y * kWidth + p.x); };
  // A seed on the border colour gives an empty region, so the screen is expected to stay as it
  // was.
  if (screen.At(seed.x, seed.y) == border) return region;
  std::deque<Point> queue = {seed};
  // Pixels are marked when queued, not when taken out, so none enters the queue twice.
  region[at(seed)] = true;
  while (!queue.empty()) {
    const Point p = queue.front();
    queue.pop_front();
    for (const Point n :
         {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1}, Point{p.x, p.y + 1}}) {
      // Has to come before the lookups below, which do not check their range.
      if (n.x < 0 || n.x >= kWidth || n.y < 0 || n.y >= kHeight) continue;
      // Only the border colour stops the fill. Other colours, the fill colour among them, are
      // passed through and belong to the region.
      if (region[at(n)] || screen.At(n.x, n.y) == border) continue;
      region[at(n)] = true;
      queue.push_back(n);
    }
  }
  return region;
}

// Inside the reference region the fill colour is expected, elsewhere whatever the earlier snapshot
// held. This catches both spots left out and paint that leaked.
void ExpectFilled(const Screen& before, const Screen& after, Point seed, int border, int fill) {
  const std::vector<bool> region = ReferenceRegion(before, seed, border);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int expected =
          region[static_cast<std::size_t>(y * kWidth + x)] ? fill : before.At(x, y);
      if (after.At(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "(" << x << ", " << y << ") shows " << after.At(x, y) << ", expected "
                      << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

Screen GraphTest::FloodFillChecked(Point seed, int border, int fill) {
  // Has to be taken before the fill, since the region is worked out from it. The seed must be on
  // the screen, because the reference looks its colour up.
  const Screen before = Shown();
  SetFillStyle(kSolidFill, static_cast<std::uint16_t>(fill));
  FloodFill(static_cast<std::int16_t>(seed.x), static_cast<std::int16_t>(seed.y),
            static_cast<std::uint16_t>(border));
  Screen after = Shown();
  ExpectFilled(before, after, seed, border, fill);
  return after;
}

TEST_F(GraphTest, FloodFillOfAnEmptyScreenReachesEveryEdge) {
  SetFillStyle(kSolidFill, kLightGrey);
  // No pixel has the border colour, so only the screen's edges can stop the fill.
  FloodFill(320, 240, kWhite);
  EXPECT_EQ(Shown().Count(kLightGrey), kWidth * kHeight);
}

// A fill seeded on one side of a white outline (100,100)-(200,150) covers that side only.
struct RectangleSideCase {
  const char* name;
  std::int16_t seed_x, seed_y;
  int filled_count;
  std::vector<Point> filled;      // on the seed's side, at its far ends
  std::vector<Point> other_side;  // across the outline, left black
};

// gtest calls this to print a case by its name in messages.
void PrintTo(const RectangleSideCase& c, std::ostream* out) { *out << c.name; }

class FloodFillRectangleTest : public GraphTest,
                               public ::testing::WithParamInterface<RectangleSideCase> {};

TEST_P(FloodFillRectangleTest, FillsTheSeedsSideUpToTheOutline) {
  const RectangleSideCase& c = GetParam();
  // Drawn in white, the line colour InitGraph sets, which is also the border passed to the fill.
  Rectangle(100, 100, 200, 150);
  SetFillStyle(kSolidFill, kLightGrey);
  FloodFill(c.seed_x, c.seed_y, kWhite);
  const Screen screen = Shown();
  EXPECT_EQ(screen.Count(kLightGrey), c.filled_count);
  // Two rows of 101 pixels and two columns of 49 between them, 300 in all: the fill has left the
  // outline whole.
  EXPECT_EQ(screen.Count(kWhite), 2 * 101 + 2 * 49);
  for (const Point p : c.filled) EXPECT_EQ(screen.At(p.x, p.y), kLightGrey) << p.x << ',' << p.y;
  for (const Point p : c.other_side) EXPECT_EQ(screen.At(p.x, p.y), kBlack) << p.x << ',' << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, FloodFillRectangleTest,
    ::testing::Values(
        // The inside: 99 by 49 pixels between the edges.
        RectangleSideCase{"Inside", 150, 120, 99 * 49, {{101, 101}, {199, 149}}, {{99, 120}}},
        // Everything but the outline and what it encloses, up to the screen edges.
        RectangleSideCase{
            "Outside", 5, 470, kWidth* kHeight - 101 * 51, {{0, 0}, {639, 479}}, {{150, 120}}}),
    [](const ::testing::TestParamInfo<RectangleSideCase>& param_info) {
      // gtest makes this part of the test's name, so case names must be unique and free of blanks
      // and punctuation.
      return std::string(param_info.param.name);
    });

TEST_F(GraphTest, FloodFillStartingOnTheBorderColourOrOffScreenFillsNothing) {
  Rectangle(100, 100, 200, 150);
  SetFillStyle(kSolidFill, kLightGrey);
  // One seed on the outline's left edge, then one a column left of the screen and one a row below
  // it.
  FloodFill(100, 120, kWhite);
  FloodFill(-1, 120, kWhite);
  FloodFill(320, 480, kWhite);
  EXPECT_EQ(Shown().Count(kLightGrey), 0);
}

TEST_F(GraphTest, FloodFillPaintsOverOtherColoursAndFillColouredPixelsInsideTheRegion) {
  Rectangle(100, 100, 200, 150);
  SetFillStyle(kSolidFill, kGreen);
  Bar(120, 110, 130, 140);  // an obstacle of another colour
  SetFillStyle(kSolidFill, kLightGrey);
  // The wall spans the full inner height. A fill that stopped at its own colour would never get to
  // the right of column 150.
  Bar(150, 101, 150, 149);  // a wall of the fill colour itself, splitting nothing
  // All 4851 inner pixels end up light grey, with the green bar painted over and the wall
  // included.
  EXPECT_EQ(FloodFillChecked({110, 120}, kWhite, kLightGrey).Count(kLightGrey), 99 * 49);
}

TEST_F(GraphTest, FloodFillDoesNotLeakThroughDiagonalLines) {
  // A diamond of one-pixel diagonals: touching only at corners, its pixels still close it.
  Line(320, 100, 420, 200);
  // Neighbouring pixels of a diagonal share only a corner. A fill that moved diagonally would slip
  // between them and reach (0, 0).
  Line(420, 200, 320, 300);
  Line(320, 300, 220, 200);
  Line(220, 200, 320, 100);
  EXPECT_EQ(FloodFillChecked({320, 200}, kWhite, kLightGrey).At(0, 0), kBlack);
}

TEST_F(GraphTest, FloodFillFollowsConcaveRegionsToTheScreenEdge) {
  // A comb open to the bottom edge of the screen: teeth hang from a bar, the region winds
  // between them down to row 479 and back up.
  Line(0, 200, 639, 200);
  // Fifteen teeth, at columns 40 to 600, end at row 460; rows 461 to 479 below them are the
  // passage from one gap to the next.
  for (int x = 40; x < kWidth; x += 40)
    Line(static_cast<std::int16_t>(x), 200, static_cast<std::int16_t>(x), 460);
  // Blocks the bottom passage at column 20, so (10, 479) is reached only by climbing over the
  // spur's top at row 300 and coming down on the other side.
  Line(20, 479, 20, 300);  // a spur standing on the screen edge
  const Screen after = FloodFillChecked({60, 300}, kWhite, kLightGrey);
  EXPECT_EQ(after.At(620, 250), kLightGrey);
  EXPECT_EQ(after.At(10, 479), kLightGrey);
  // Above the bar, which runs the full width of the screen and cuts this part off.
  EXPECT_EQ(after.At(300, 100), kBlack);
}

TEST_F(GraphTest, FloodFillMatchesTheReferenceOnAMaze) {
  // A fixed seed, so that a failing maze comes back on the next run.
  std::mt19937 random(12345);
  // About two pixels in five become wall. The open share, 0.6, is close to the point where open
  // pixels on a grid begin to join into far-reaching regions, which makes for winding paths and
  // many dead ends.
  std::bernoulli_distribution wall(0.4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (wall(random)) PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kBlue);
    }
  }
  // The seed may have been drawn as wall, and a fill starting on the border colour would do
  // nothing.
  PutPixel(320, 240, kBlack);
  FloodFillChecked({320, 240}, kBlue, kCyan);
}

// Glyphs of the kernel's font drawn out by hand, '#' lit: what a user sees of "A1g~".
constexpr std::string_view kA1gTildeDrawings[] = {
    "..###..."
    ".#...#.."
    ".#...#.."
    ".#####.."
    ".#...#.."
    ".#...#.."
    ".#...#.."
    "........",
    "...#...."
    "..##...."
    "...#...."
    "...#...."
    "...#...."
    "...#...."
    "..###..."
    "........",
    "........"
    "........"
    "..####.."
    ".#...#.."
    ".#...#.."
    "..####.."
    ".....#.."
    "..###...",
    "........"
    "..##..#."
    ".#..##.."
    "........"
    "........"
    "........"
    "........"
    "........",
};

// The point is the top left corner of the first character. The colour must not be blue, the
// background, or lit pixels could not be told from the rest.
struct TextCase {
  std::int16_t x, y;
  int color;
};

class OutTextXYTest : public GraphTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(OutTextXYTest, SetsOnlyTheGlyphPixelsInTheLineColourEightPixelsACharacter) {
  const auto [x, y, color] = GetParam();
  Clear(kBlue);
  SetColor(static_cast<std::uint16_t>(color));
  OutTextXY(x, y, "A1g~");
  const Screen screen = Shown();
  int lit_total = 0;
  for (std::size_t i = 0; i < std::size(kA1gTildeDrawings); ++i) {
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // Each drawing is one string of 64 characters, eight to a row: row 3, column 2 is
        // character 26, which is lit in "A".
        const bool lit = kA1gTildeDrawings[i][static_cast<std::size_t>(8 * row + column)] == '#';
        lit_total += lit;
        // Character i starts 8 * i pixels right of x, so "g" begins at x + 16. Unlit pixels must
        // still be blue, since text paints no background.
        EXPECT_EQ(screen.At(x + 8 * static_cast<int>(i) + column, y + row), lit ? color : kBlue)
            << "character " << i << " row " << row << " column " << column;
      }
    }
  }
  // Nothing outside the glyphs changed.
  EXPECT_EQ(screen.Count(color), lit_total);
  EXPECT_EQ(screen.Count(kBlue), kWidth * kHeight - lit_total);
}

// The last place covers columns 607 to 638 and rows 471 to 478, just short of the screen's right
// and bottom edges.
INSTANTIATE_TEST_SUITE_P(PlacesAndColours, OutTextXYTest,
                         ::testing::Values(TextCase{100, 50, kWhite}, TextCase{0, 0, kDarkGrey},
                                           TextCase{607, 471, kGreen}));

TEST_F(GraphTest, OutTextXYClipsCharactersAtTheScreenEdge) {
  // The first "H" shows its columns 0 to 3 and rows 0 to 3; the second starts at column 644,
  // wholly off the screen.
  OutTextXY(636, 476, "HH");
  OutTextXY(-4, -4, "H");
  const Screen screen = Shown();
  // 'H' has its uprights in columns 1 and 5 and its bar in row 3.
  EXPECT_EQ(screen.At(637, 476), kWhite);
  EXPECT_EQ(screen.At(637, 479), kWhite);
  // Drawn from (-4, -4), the right upright in column 5 lands on column 1. The bar, in row 3, falls
  // above the screen, which leaves (0, 0) black.
  EXPECT_EQ(screen.At(1, 0), kWhite);
  EXPECT_EQ(screen.At(0, 0), kBlack);
}

TEST(FontTest, EveryPrintableCharacterHasItsOwnGlyphAndOthersAreEmpty) {
  std::vector<pc::Glyph> seen;
  for (char c = '!'; c <= '~'; ++c) {
    const pc::Glyph& glyph = pc::GlyphOf(c);
    EXPECT_TRUE(std::any_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row != 0; }))
        << c;
    // Searched before the glyph is added, or each would find itself.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), glyph), seen.end()) << c;
    seen.push_back(glyph);
  }
  // The blank is among the empty ones, which is why the loop above starts at '!'. A failure prints
  // the character as a number, since some of these cannot be shown.
  for (const char c : {' ', '\0', '\n', '\x7F', '\xE9'})
    EXPECT_EQ(pc::GlyphOf(c), pc::Glyph{}) << int{c};
}

// Every operation but GetMaxX, GetMaxY and CloseGraph needs the driver.
struct NeedsDriverCase {
  const char* name;
  void (*operation)();
};

// Not built on GraphTest, whose constructor calls InitGraph at once: here the display has to be
// taken away first, and InitGraph has to run inside the program.
class NoDisplayTest : public ::testing::TestWithParam<NeedsDriverCase> {
 protected:
  NoDisplayTest() { pc_.host().set_has_display(false); }
  HeadlessMachine pc_;
};

constexpr std::string_view kNotInitialized =
    "BGI Error: Graphics not initialized (use InitGraph)\r\n";

TEST_P(NoDisplayTest, TheFirstDrawingEndsTheProgramWithTheBgiErrorAndExitCode1) {
  // Kept outside the program so that InitGraph's answer can be read after the run has ended.
  std::int16_t driver = kVgaDriver;
  bool reached_after = false;
  const hosts::headless::RunResult result = pc_.Run([&] {
    std::int16_t mode = kVgaHiMode;
    InitGraph(driver, mode, "");
    GetParam().operation();
    // Reached only if the operation returns, which it must not do without a driver.
    reached_after = true;
  });
  // InitGraph reports its failure through a negative driver number and lets the program go on; the
  // drawing call that follows is what ends it.
  EXPECT_LT(driver, 0);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_FALSE(reached_after);
  EXPECT_EQ(result.error, kNotInitialized);
  EXPECT_EQ(result.output, "");
  EXPECT_NE(pc_.machine().vga().mode(), pc::VideoMode::kPlanar640x480);
}

// PutPixel is given a point off the screen: the missing driver has to be noticed even when there
// would be nothing to draw.
INSTANTIATE_TEST_SUITE_P(
    Operations, NoDisplayTest,
    ::testing::Values(NeedsDriverCase{"SetColor", [] { SetColor(15); }},
                      NeedsDriverCase{"SetFillStyle", [] { SetFillStyle(kSolidFill, 7); }},
                      NeedsDriverCase{"Line", [] { Line(0, 0, 5, 5); }},
                      NeedsDriverCase{"Rectangle", [] { Rectangle(0, 0, 5, 5); }},
                      NeedsDriverCase{"Bar", [] { Bar(0, 0, 5, 5); }},
                      NeedsDriverCase{"FloodFill", [] { FloodFill(1, 1, 15); }},
                      NeedsDriverCase{"OutTextXY", [] { OutTextXY(0, 0, "x"); }},
                      NeedsDriverCase{"PutPixel", [] { PutPixel(-1, -1, 0); }}),
    [](const ::testing::TestParamInfo<NeedsDriverCase>& param_info) {
      return std::string(param_info.param.name);
    });

// The counterpart of the cases above: after the same failed InitGraph these three calls return
// normally, and the size reported is still that of the 640 by 480 mode.
TEST(NoDisplay, GetMaxAndCloseGraphWorkWithoutTheDriver) {
  HeadlessMachine pc;
  pc.host().set_has_display(false);
  std::int16_t max_x = 0;
  std::int16_t max_y = 0;
  const hosts::headless::RunResult result = pc.Run([&] {
    std::int16_t driver = kVgaDriver;
    std::int16_t mode = kVgaHiMode;
    InitGraph(driver, mode, "");
    max_x = GetMaxX();
    max_y = GetMaxY();
    CloseGraph();
  });
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(max_x, 639);
  EXPECT_EQ(max_y, 479);
  EXPECT_EQ(result.error, "");
}

TEST(NoDisplay, DrawingAfterCloseGraphNeedsTheDriverAgain) {
  // This machine keeps its display, so InitGraph and the first PutPixel succeed; the same call
  // after CloseGraph ends the program.
  HeadlessMachine pc;
  const hosts::headless::RunResult result = pc.Run([] {
    std::int16_t driver = kVgaDriver;
    std::int16_t mode = kVgaHiMode;
    InitGraph(driver, mode, "");
    PutPixel(0, 0, 15);
    CloseGraph();
    PutPixel(0, 0, 15);
  });
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.error, kNotInitialized);
}

}  // namespace
}  // namespace platform
