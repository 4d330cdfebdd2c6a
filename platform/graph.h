#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The graphics kernel: 640x480 with 16 colours on the VGA. Coordinates are screen pixels, lines
// and rectangles include both end points, colours are palette indices.
inline constexpr std::int16_t kVgaDriver = 9;
inline constexpr std::int16_t kVgaHiMode = 2;
inline constexpr std::uint16_t kSolidFill = 1;

// Enters the graphics mode. When no display can be had, `driver` is set to a negative error code
// and every later drawing operation reports "BGI Error: Graphics not initialized (use InitGraph)"
// and ends the program with exit code 1.
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view driver_path);
void CloseGraph();
std::int16_t GetMaxX();
std::int16_t GetMaxY();
void SetColor(std::uint16_t color);
void SetFillStyle(std::uint16_t pattern, std::uint16_t color);
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void FloodFill(std::int16_t x, std::int16_t y, std::uint16_t border);
void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text);
void PutPixel(std::int16_t x, std::int16_t y, std::uint16_t color);

}  // namespace platform
