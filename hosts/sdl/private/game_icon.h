#pragma once

namespace hosts::sdl {

// The game's icon as the window shows it, kGameIconSize pixels square: rows of red, green, blue
// and alpha bytes from the top. Its pixels are painted at build time (paint_icon_source).
inline constexpr int kGameIconSize = 64;
extern const unsigned char kGameIconRgba[];

}  // namespace hosts::sdl
