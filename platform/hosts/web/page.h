#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pc/host.h"

namespace hosts::web {

// One input event the page queued, in the emulated screen's terms.
struct PageInput {
  enum class Kind { kMove, kButtonDown, kButtonUp, kKey };
  Kind kind = Kind::kMove;
  int x = 0;       // kMove: 0..639
  int y = 0;       // kMove: 0..479
  int button = 0;  // kButtonDown, kButtonUp: 0 left, 1 right, 2 middle
  int code = 0;    // kKey: the character code, or the scan code of an extended key
  bool extended = false;
};

// The page around the program (page/page.js): its clock, the input it queued, the canvas, the
// console panel and the report at the end. The Wait and Yield calls give the browser its turn:
// the program's stack is put aside until the page wakes it.

// Milliseconds from an arbitrary start, with sub-millisecond precision.
double PageNow();
// The browser's local time of day in milliseconds since midnight.
std::uint32_t PageMillisecondsSinceMidnight();
// Takes the oldest queued input event; false when there is none.
bool PageTakeInput(PageInput& input);
// Shows 640x480 RGBA pixels in the canvas.
void PageShowFrame(const std::vector<std::uint8_t>& rgba);
// The page shows whether the program sits waiting for input.
void PageSetWaiting(bool waiting);
// Appends bytes written to standard output or standard error to the console panel.
void PageWriteConsole(pc::ConsoleStream stream, std::string_view bytes);
// Tells the page that the program ended with `exit_code`.
void PageReportExit(int exit_code);

// Gives the browser its turn for `milliseconds`.
void PageSleep(std::uint32_t milliseconds);
// Gives the browser its turn until input arrives, at most `milliseconds`.
void PageWaitForInput(std::uint32_t milliseconds);
// Gives the browser its turn until it has painted the canvas.
void PageWaitForPaint();
// Gives the browser a short turn: the input and painting it has pending.
void PageYield();

}  // namespace hosts::web
