#pragma once

#include "pc/rgb_image.h"

namespace hosts::picture {

// Draws the mouse pointer, a white arrow with a black rim whose tip is the pointer's hot spot,
// over `image` with its tip at display pixel (x, y); the part beyond the screen's edge is cut.
void DrawPointer(pc::RgbImage& image, int x, int y);

// The arrow's size in display pixels.
inline constexpr int kPointerWidth = 11;
inline constexpr int kPointerHeight = 17;

}  // namespace hosts::picture
