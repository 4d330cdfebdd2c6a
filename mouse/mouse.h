#pragma once

#include <cstdint>

#include "platform/program_globals.h"

namespace mouse {

// The mouse driver's registers AX, BX, CX, DX as the last driver call left them.
struct DriverRegisters {
  std::uint16_t ax;
  std::uint16_t bx;
  std::uint16_t cx;
  std::uint16_t dx;
};

// What the driver reports of one button's presses.
struct PressInfo {
  std::uint16_t status;  // bit 0 left button down, bit 1 right, bit 2 middle
  std::uint16_t count;   // presses of the asked button since its previous report
  std::uint16_t x;       // position of the last of those presses
  std::uint16_t y;
};

// The driver's registers kept between calls, in the current run (platform::RunProgram); all zero
// at its start.
inline DriverRegisters& MouseState() { return platform::Globals<DriverRegisters>(); }

void ShowMouse();
void HideMouse();
void GetMousePos(std::int16_t& x, std::int16_t& y);
// `button`: 0 left, 1 right, 2 middle.
void GetButtonPress(std::uint16_t button, PressInfo& info);
// Whether the pointer is now inside (x1, y1)-(x2, y2), both corners included.
bool MouseInRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

}  // namespace mouse
