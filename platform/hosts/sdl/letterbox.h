#pragma once

namespace hosts::sdl {

// Where the 640x480 display sits inside a window's drawable area, in output pixels.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct DisplayPoint {
  int x = 0;
  int y = 0;
};

// The largest whole number of output pixels per display pixel that fits `width` x `height`;
// at least 1.
int FittingScale(int width, int height);

// The display centred in an area of `width` x `height`, the rest left as black bars. It keeps
// whole-pixel scaling (crisp, every display pixel the same size) whenever the area holds the
// display at least once; a smaller area gets the largest size of the display's shape that fits.
Viewport LetterboxViewport(int width, int height);

// The display pixel under output pixel (x, y), clamped to the screen: a point on a black bar
// maps to the nearest edge of the display.
DisplayPoint ToDisplayPoint(const Viewport& viewport, int x, int y);

}  // namespace hosts::sdl
