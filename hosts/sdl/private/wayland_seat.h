#pragma once

namespace hosts::sdl {

// Whether the Wayland compositor named `display_name` (null: the default one) offers an input
// seat, or cannot be reached at all, which SDL finds out for itself. SDL 2 ends the program
// with a segmentation fault while it starts on a compositor without one.
bool WaylandSeatOrNoCompositor(const char* display_name);

}  // namespace hosts::sdl
