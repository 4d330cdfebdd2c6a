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

void CallFunction(std::uint16_t function) {
  MouseState().ax = function;
  MouseCall(MouseState());
}

}  // namespace

void ShowMouse() { CallFunction(kShowPointer); }

void HideMouse() { CallFunction(kHidePointer); }

void GetMousePos(std::int16_t& x, std::int16_t& y) {
  CallFunction(kGetPosition);
  x = static_cast<std::int16_t>(MouseState().cx);
  y = static_cast<std::int16_t>(MouseState().dx);
}

void GetButtonPress(std::uint16_t button, PressInfo& info) {
  MouseState().bx = button;
  CallFunction(kGetButtonPress);
  info = {MouseState().ax, MouseState().bx, MouseState().cx, MouseState().dx};
}

bool MouseInRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  std::int16_t x = 0;
  std::int16_t y = 0;
  GetMousePos(x, y);
  return !(x < x1 || x > x2 || y < y1 || y > y2);
}

}  // namespace mouse
