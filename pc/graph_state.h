#pragma once

#include <cstdint>

#include "pc/vga.h"

namespace pc {

// The state of the graphics kernel's VGA driver. InitGraph replaces it whole, so every call
// starts from these values.
struct GraphState {
  static constexpr std::uint8_t kWhite = 15;

  // Whether the 16-colour mode was entered by the last InitGraph (and not left by CloseGraph).
  bool active = false;
  // The mode that was current at the last InitGraph, for CloseGraph to go back to.
  VideoMode mode_to_restore = VideoMode::kText80x25;
  // Colour of lines, rectangle edges and text.
  std::uint8_t color = kWhite;
  // Colour of bars and flood fills; every fill pattern fills solid.
  std::uint8_t fill_color = kWhite;
};

}  // namespace pc
