/*
 * Draws shapes, dithered blends and text masks into an array of palette indexes stored row after
 * row. The drawing methods all end in Set, which drops points outside the canvas, so none of them
 * clips for itself: Line and Bevel go through Fill, and Outline is a Bevel of one colour. Reading
 * with At is strict and throws instead.
 */
#include "tools/paint/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace paint {
namespace {

// Thresholds of the 4x4 Bayer matrix, in sixteenths.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The % operator keeps the sign, so -1 % 4 is -1; adding 4 and reducing again gives 3. Negative
// coordinates or phases thus still index the matrix within 0..3.
int Wrap4(int v) { return ((v % 4) + 4) % 4; }

}  // namespace

Canvas::Canvas(int width, int height, std::uint8_t background) : width_(width), height_(height) {
  // Must come before the allocation, where a negative size would turn into a huge unsigned one.
  if (width <= 0 || height <= 0) throw std::invalid_argument("canvas needs a positive size");
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
}

std::uint8_t Canvas::At(int x, int y) const {
  if (!Bounds().Contains({x, y})) throw std::out_of_range("pixel outside the canvas");
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Canvas::Set(int x, int y, std::uint8_t colour) {
  if (!Bounds().Contains({x, y})) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = colour;
}

void Canvas::Fill(Rect area, std::uint8_t colour) {
  for (int y = area.y; y <= area.Bottom(); ++y) {
    for (int x = area.x; x <= area.Right(); ++x) Set(x, y, colour);
  }
}

void Canvas::Outline(Rect area, std::uint8_t colour) { Bevel(area, 1, colour, colour); }

void Canvas::Bevel(Rect area, int thickness, std::uint8_t light, std::uint8_t dark) {
  for (int i = 0; i < thickness; ++i) {
    const Rect ring = area.Inset(i);
    // A thickness greater than the area can hold stops once no ring is left.
    if (ring.width <= 0 || ring.height <= 0) return;
    Fill({ring.x, ring.y, ring.width, 1}, light);
    Fill({ring.x, ring.y, 1, ring.height}, light);
    // The dark edges start one pixel in, so each corner goes to the edge it finishes.
    Fill({ring.x + 1, ring.Bottom(), ring.width - 1, 1}, dark);
    Fill({ring.Right(), ring.y + 1, 1, ring.height - 1}, dark);
  }
}

void Canvas::Dither(Rect area, std::uint8_t from, std::uint8_t to,
                    const std::function<double(int x, int y)>& mix, Point phase) {
  for (int y = area.y; y <= area.Bottom(); ++y) {
    for (int x = area.x; x <= area.Right(); ++x) {
      const double amount = std::clamp(mix(x, y), 0.0, 1.0);
      const int threshold = kBayer[Wrap4(y + phase.y)][Wrap4(x + phase.x)];
      // The half step makes both ends exact: 0 gives no pixel `to`, and 1 gives 16 > 15.5 even at
      // the highest threshold. At 0.5, 8 exceeds the thresholds 0..7 plus a half, so 8 pixels of
      // 16 change.
      Set(x, y, amount * 16.0 > threshold + 0.5 ? to : from);
    }
  }
}

void Canvas::Line(Point from, Point to, std::uint8_t colour, int thickness) {
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int step_x = from.x < to.x ? 1 : -1;
  const int step_y = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  Point p = from;
  while (true) {
    Fill({p.x, p.y, thickness, thickness}, colour);
    if (p.x == to.x && p.y == to.y) return;
    // Both tests use this one value, so a pass can step along both axes. From (0, 0) to (3, 1) the
    // points are (0, 0), (1, 0), (2, 1) and (3, 1).
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      p.x += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      p.y += step_y;
    }
  }
}

void Canvas::Stamp(const Coverage& text, Point origin, std::span<const std::uint8_t> ramp) {
  if (ramp.empty()) return;
  // With a ramp of two colours, ink 0..63 falls in band 0, 64..191 in band 1 and 192..255 in band
  // 2.
  const int steps = static_cast<int>(ramp.size());
  for (int y = 0; y < text.height; ++y) {
    for (int x = 0; x < text.width; ++x) {
      // Ink is split into equal bands, the top band being full ink; below the first band the
      // pixel stays as it is.
      const int band = (text.At(x, y) * steps + 127) / 255;
      if (band == 0) continue;
      Set(origin.x + x, origin.y - text.baseline + y, ramp[static_cast<std::size_t>(band - 1)]);
    }
  }
}

}  // namespace paint
