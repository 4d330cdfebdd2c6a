// A small guest program for the window test and the responsiveness measurement: it draws a
// known picture, shows the mouse pointer, then reports on standard output every press and key
// it receives, one line each. Keys ask it for more: 'h' hides the pointer, 's' shows it again,
// 'w' waits a minute, 'b' keeps busy without looking for input, animating a bar at the top,
// for as long as the file named on the command line exists. A left click in the box at the
// bottom right ends it with exit code 3.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "hosts/sdl/run_in_window.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"

namespace {

constexpr std::uint16_t kShowPointer = 1;
constexpr std::uint16_t kHidePointer = 2;
constexpr std::uint16_t kButtonPresses = 5;

// The picture: four quadrants in colours 4, 2, 1 and 15, and the exit box in colour 14.
constexpr std::int16_t kExitBoxLeft = 600;
constexpr std::int16_t kExitBoxTop = 440;

constexpr std::uint16_t kLongWaitMilliseconds = 60000;

std::filesystem::path busy_file;

void Report(const std::string& line) {
  platform::WriteText(line);
  platform::WriteLineBreak();
}

void FilledBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               std::uint16_t color) {
  platform::SetFillStyle(platform::kSolidFill, color);
  platform::Bar(x1, y1, x2, y2);
}

void DrawPicture() {
  std::int16_t driver = platform::kVgaDriver;
  std::int16_t mode = platform::kVgaHiMode;
  platform::InitGraph(driver, mode, "");
  FilledBox(0, 0, 319, 239, 4);
  FilledBox(320, 0, 639, 239, 2);
  FilledBox(0, 240, 319, 479, 1);
  FilledBox(320, 240, 639, 479, 15);
  FilledBox(kExitBoxLeft, kExitBoxTop, 639, 479, 14);
}

void CallMouse(platform::Registers& registers) {
  platform::Intr(platform::kMouseInterrupt, registers);
}

void SetPointerShown(bool shown) {
  platform::Registers registers;
  registers.ax = shown ? kShowPointer : kHidePointer;
  CallMouse(registers);
}

long long SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Busy without a single call that could reach the host: the window must keep up on its own.
// A bar sweeps across the top of the screen, one column every 2 ms, red one way, black back.
void KeepBusy() {
  const long long start = SteadyMilliseconds();
  while (std::filesystem::exists(busy_file)) {
    const long long step = (SteadyMilliseconds() - start) / 2;
    const auto x = static_cast<std::int16_t>(step % 640);
    FilledBox(x, 0, x, 19, static_cast<std::uint16_t>(step / 640 % 2 == 0 ? 4 : 0));
  }
  Report("busy " + std::to_string(start) + " " + std::to_string(SteadyMilliseconds()));
}

void CheckPresses() {
  static constexpr const char* kButtonNames[] = {"left", "right", "middle"};
  for (std::uint16_t button = 0; button < 3; ++button) {
    platform::Registers registers;
    registers.ax = kButtonPresses;
    registers.bx = button;
    CallMouse(registers);
    if (registers.bx == 0) continue;
    Report(std::string("press ") + kButtonNames[button] + " " + std::to_string(registers.bx) + " " +
           std::to_string(registers.cx) + " " + std::to_string(registers.dx));
    if (button == 0 && registers.cx >= kExitBoxLeft && registers.dx >= kExitBoxTop) {
      Report("bye");
      platform::Halt(3);
    }
  }
}

void CheckKeys() {
  if (!platform::KeyPressed()) return;
  const auto code = static_cast<unsigned char>(platform::ReadKey());
  Report("key " + std::to_string(code));
  switch (code) {
    case 'h':
      SetPointerShown(false);
      Report("hidden");
      break;
    case 's':
      SetPointerShown(true);
      Report("shown");
      break;
    case 'w':
      Report("waiting");
      platform::Delay(kLongWaitMilliseconds);
      Report("waited");
      break;
    case 'b':
      KeepBusy();
      break;
    default:
      break;
  }
}

void Guest() {
  DrawPicture();
  SetPointerShown(true);
  Report("ready");
  while (true) {
    CheckPresses();
    CheckKeys();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) busy_file = argv[1];
  return hosts::sdl::RunInWindow(Guest);
}
