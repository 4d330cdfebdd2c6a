#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "tools/paint/geometry.h"

namespace paint {

// Grey-level ink of a piece of text, cut tight around the ink: 0 is no ink, 255 full ink.
// `baseline` is the row of the text's baseline counted from the mask's top row (it may lie
// below the mask).
struct Coverage {
  int width = 0;
  int height = 0;
  int baseline = 0;
  std::vector<std::uint8_t> ink;

  std::uint8_t At(int x, int y) const {
    return ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

// A picture under construction: one palette index a pixel, row 0 at the top. Drawing outside
// the canvas is ignored, so shapes may overhang its edges.
class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t background);

  int width() const { return width_; }
  int height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  std::uint8_t At(int x, int y) const;
  void Set(int x, int y, std::uint8_t colour);

  void Fill(Rect area, std::uint8_t colour);
  void Outline(Rect area, std::uint8_t colour);
  // A raised edge `thickness` pixels wide: light along the top and left, dark along the bottom
  // and right. Swap the colours for a sunken one.
  void Bevel(Rect area, int thickness, std::uint8_t light, std::uint8_t dark);
  // Mixes two colours with a 4x4 ordered dither: `mix` gives, for a canvas pixel, how much of
  // `to` (0..1) it takes. `phase` shifts the dither pattern so that pictures placed side by
  // side on the screen continue one another's pattern.
  void Dither(Rect area, std::uint8_t from, std::uint8_t to,
              const std::function<double(int x, int y)>& mix, Point phase = {});
  // Line between two points, both included, `thickness` pixels square a step.
  void Line(Point from, Point to, std::uint8_t colour, int thickness = 1);
  // Puts ink down with the mask's left edge at origin.x and its baseline on row origin.y. `ramp`
  // runs from the faintest to the full ink colour; ink too faint for the first step leaves the
  // pixel alone.
  void Stamp(const Coverage& text, Point origin, std::span<const std::uint8_t> ramp);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace paint
