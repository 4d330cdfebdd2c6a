#include "mouse/mouse.h"

#include "platform/interrupts.h"

namespace mouse {
namespace {

constexpr std::uint16_t kShowPointer = 1;
constexpr std::uint16_t kHidePointer = 2;
constexpr std::uint16_t kGetPosition = 3;
constexpr std::uint16_t kGetButtonPress = 5;

// Loads the four words into the registers, calls the driver, and stores what it returned.
void MouseCall(DriverRegisters& state) {
  platform::Registers registers;
  registers.ax = state.ax;
  registers.bx = state.bx;
  registers.cx = state.cx;
  registers.dx = state.dx;
  platform::Intr(platform::kMouseInterrupt, registers);
  state = {registers.ax, registers.bx, registers.cx, registers.dx};
}

// Calls driver function `function` with the other registers as MouseState holds them, and hands
// back MouseState as the driver left it.
DriverRegisters& CallFunction(std::uint16_t function) {
  DriverRegisters& state = MouseState();
  state.ax = function;
  MouseCall(state);
  return state;
}

}  // namespace

void ShowMouse() { CallFunction(kShowPointer); }

void HideMouse() { CallFunction(kHidePointer); }

void GetMousePos(std::int16_t& x, std::int16_t& y) {
  const DriverRegisters& state = CallFunction(kGetPosition);
  x = static_cast<std::int16_t>(state.cx);
  y = static_cast<std::int16_t>(state.dx);
}

void GetButtonPress(std::uint16_t button, PressInfo& info) {
  MouseState().bx = button;
  const DriverRegisters& state = CallFunction(kGetButtonPress);
  info = {state.ax, state.bx, state.cx, state.dx};
}

bool MouseInRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  std::int16_t x = 0;
  std::int16_t y = 0;
  GetMousePos(x, y);
  // The corners are not sorted: with x1 above x2, or y1 above y2, no position counts as inside.
  return !(x < x1 || x > x2 || y < y1 || y > y2);
}

}  // namespace mouse
