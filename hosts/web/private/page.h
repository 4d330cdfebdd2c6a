#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/host.h"
#include "pc/mouse_driver.h"

namespace hosts::web {

// One input event the page queued, in the emulated screen's terms.
struct PageInput {
  // kKeyRepeat: the keyboard's repeat of the key held down since its kKey.
  enum class Kind { kMove, kButtonDown, kButtonUp, kKey, kPad, kKeyRepeat };
  Kind kind = Kind::kMove;
  int x = 0;           // kMove: 0..639
  int y = 0;           // kMove: 0..479
  int button = 0;      // kButtonDown, kButtonUp: 0 left, 1 right, 2 middle
  bool touch = false;  // kButtonDown, kButtonUp: a finger on a touch screen, not a mouse
  int code = 0;        // kKey, kKeyRepeat: the character code, or the scan code of an extended key;
                       // kPad: what the gamepad gave (page.js: PadInput)
  bool extended = false;
};

// The page around the program: the program runs in a Web Worker (page/worker.js), which passes
// its calls on to the page (page/page.js) as messages: the input the page queued, the canvas,
// the pointer drawn over it, the console panel and the report at the end. The Wait and Yield
// calls give the worker its turn to take the page's messages: the program's stack is put aside
// until the worker wakes it.

// Milliseconds from an arbitrary start, with sub-millisecond precision.
double PageNow();
// The browser's local time of day in milliseconds since midnight.
std::uint32_t PageMillisecondsSinceMidnight();
// Takes the oldest queued input event; false when there is none.
bool PageTakeInput(PageInput& input);
// Shows 640x480 RGBA pixels in the canvas.
void PageShowFrame(const std::vector<std::uint8_t>& rgba);
// Hands the page the arrow it draws as the pointer (frame.h: PointerSpriteRgba).
void PageSetPointerSprite(const std::vector<std::uint8_t>& rgba, int width, int height);
// Tells the page where the driver has the pointer, once the program has taken `inputs_taken`
// of the page's input events: the page draws the arrow there, or where the mouse went since.
void PageShowPointer(pc::Pointer pointer, std::uint32_t inputs_taken);
// The page shows whether the program sits waiting for input.
void PageSetWaiting(bool waiting);
// Appends bytes written to standard output or standard error to the console panel.
void PageWriteConsole(pc::ConsoleStream stream, std::string_view bytes);
// Tells the page that the program ended with `exit_code`.
void PageReportExit(int exit_code);

// Gives the browser its turn until input arrives, at most `milliseconds` if given.
void PageWaitForInput(std::optional<std::uint32_t> milliseconds);
// Gives the browser a short turn: the input and painting it has pending.
void PageYield();

}  // namespace hosts::web
