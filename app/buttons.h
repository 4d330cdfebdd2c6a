#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/screen_layout.h"

namespace app {

// The four buttons of the main screen, one above the other. Each is tested with three
// rectangles of its own: the highlight stays while the pointer is in `kept`, starts when it is
// in `start`, and a click acts when it is in `click`. They differ from button to button: the
// click rectangles step down by 30 pixels while the pictures step by 35.
struct Button {
  std::uint8_t id;
  std::string_view picture;
  Point normal;
  Point highlight;  // one pixel right of and below the normal place
  Rect kept;
  Rect start;
  Rect click;
};

inline constexpr std::uint8_t kScrambleButton = 1;  // "input.bmp"
inline constexpr std::uint8_t kSolveButton = 2;     // "solusi.bmp"
inline constexpr std::uint8_t kPlayAllButton = 3;   // "simulasi.bmp"
inline constexpr std::uint8_t kNextButton = 4;      // "next.bmp"
inline constexpr std::uint8_t kNoButton = 6;

// clang-format off: one button a row, its rectangles side by side.
inline constexpr std::array<Button, 4> kButtons = {{
    {kScrambleButton, "input.bmp", {240, 80}, {241, 81}, {241, 81, 329, 109},
     {241, 81, 329, 109}, {241, 81, 329, 109}},
    {kSolveButton, "solusi.bmp", {240, 115}, {241, 116}, {241, 116, 329, 149},
     {241, 111, 329, 139}, {241, 111, 329, 139}},
    {kPlayAllButton, "simulasi.bmp", {240, 150}, {241, 151}, {241, 151, 329, 184},
     {241, 141, 329, 169}, {241, 141, 329, 169}},
    {kNextButton, "next.bmp", {240, 185}, {241, 186}, {241, 186, 329, 217},
     {241, 186, 329, 217}, {241, 171, 329, 199}},
}};
// clang-format on

// The button of id 1..4.
constexpr const Button& ButtonById(std::uint8_t id) { return kButtons[id - 1u]; }

}  // namespace app
