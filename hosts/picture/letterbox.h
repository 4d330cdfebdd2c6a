#pragma once

namespace hosts::picture {

// Where the 640x480 display sits inside a window's drawable area, in output pixels.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Viewport&, const Viewport&) = default;
};

struct DisplayPoint {
  int x = 0;
  int y = 0;
};

// How the display grows with the window.
enum class Scaling {
  // As large as the window holds, in the display's 4:3 shape.
  kFill,
  // Only whole multiples of the display's size, every display pixel a block of equal size.
  kWholeNumbers,
};

// The largest whole number of output pixels per display pixel that fits `width` x `height`;
// at least 1.
int FittingScale(int width, int height);

// The display centred in an area of `width` x `height`, the rest left as black bars. Filling,
// it keeps the 4:3 shape and fills the area's smaller dimension (the other side rounded to the
// nearest pixel), so bars appear only on the longer side. With whole numbers only it takes the
// largest whole multiple that fits, and the filling size when not even one does.
Viewport LetterboxViewport(int width, int height, Scaling scaling);

// The largest whole number of viewport pixels per display pixel in both directions: 0 when the
// viewport is smaller than the display.
int WholeScale(const Viewport& viewport);

// The display pixel shown at output pixel (x, y): the one whose scaled area holds the output
// pixel's centre, clamped to the screen, so a point on a black bar maps to the nearest edge of
// the display.
DisplayPoint ToDisplayPoint(const Viewport& viewport, int x, int y);

}  // namespace hosts::picture
