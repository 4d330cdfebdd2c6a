/*
 * Joins the C++ host to the JavaScript `page` object. Calls pass plain numbers and addresses in
 * the module's memory, and input comes back as three integers that PageTakeInput turns into a
 * typed event. Waiting and yielding are asynchronous: they put the C++ stack aside until the
 * page's promise settles, so the worker can handle messages meanwhile.
 */
#include "hosts/web/private/page.h"

#include <emscripten.h>

#include <array>

// The page's side lives in page/worker.js as the `page` object handed to the module.

EM_JS(double, eightpuzzle_page_time_of_day, (), {
  const now = new Date();
  const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  return now.getTime() - midnight.getTime();
});

// `fields` is a byte address with room for three ints. HEAP32 counts in 4-byte items, hence the
// shift: address 1024 is item 256. With no input the ints are left as they were.
EM_JS(int, eightpuzzle_page_take_input, (int* fields), {
  const input = Module['page'].takeInput();
  if (!input) return 0;
  HEAP32[fields >> 2] = input.kind;
  HEAP32[(fields >> 2) + 1] = input.a;
  HEAP32[(fields >> 2) + 2] = input.b;
  return 1;
});

// subarray gives a view of the module's memory, not a copy, so it shows this picture only until
// C++ writes there again.
EM_JS(void, eightpuzzle_page_show_frame, (const std::uint8_t* rgba, int bytes),
      { Module['page'].showFrame(HEAPU8.subarray(rgba, rgba + bytes)); });

EM_JS(void, eightpuzzle_page_set_pointer_sprite,
      (const std::uint8_t* rgba, int bytes, int width, int height),
      { Module['page'].setPointerSprite(HEAPU8.subarray(rgba, rgba + bytes), width, height); });

// A 32-bit count reaches JavaScript signed, so 4294967295 would arrive as -1; `>>> 0` makes it
// unsigned again.
EM_JS(void, eightpuzzle_page_show_pointer, (int shown, int x, int y, unsigned inputs_taken),
      { Module['page'].showPointer(shown != 0, x, y, inputs_taken >>> 0); });

EM_JS(void, eightpuzzle_page_set_waiting, (int waiting),
      { Module['page'].setWaiting(waiting != 0); });

// The length goes along because a string_view need not end in a zero byte.
EM_JS(void, eightpuzzle_page_write_console, (int error, const char* bytes, int length),
      { Module['page'].writeConsole(error != 0, HEAPU8.subarray(bytes, bytes + length)); });

EM_JS(void, eightpuzzle_page_report_exit, (int exit_code),
      { Module['page'].reportExit(exit_code); });

// The guest's code stands still here, but other JavaScript runs, so new input may be queued by the
// time this returns.
EM_ASYNC_JS(void, eightpuzzle_page_wait_for_input, (int milliseconds),
            { await Module['page'].waitForInput(milliseconds); });

EM_ASYNC_JS(void, eightpuzzle_page_yield, (), { await Module['page'].yieldToBrowser(); });

namespace hosts::web {
namespace {

// The page's numbering of input kinds (page.js: InputKind).
constexpr std::array<PageInput::Kind, 6> kInputKinds = {
    PageInput::Kind::kMove, PageInput::Kind::kButtonDown, PageInput::Kind::kButtonUp,
    PageInput::Kind::kKey,  PageInput::Kind::kPad,        PageInput::Kind::kKeyRepeat};

// The bridge takes lengths as int; a 640x480 frame is 1,228,800 bytes, well within range.
int ByteCount(std::size_t size) { return static_cast<int>(size); }

}  // namespace

double PageNow() { return emscripten_get_now(); }

std::uint32_t PageMillisecondsSinceMidnight() {
  return static_cast<std::uint32_t>(eightpuzzle_page_time_of_day());
}

bool PageTakeInput(PageInput& input) {
  std::array<int, 3> fields{};
  if (eightpuzzle_page_take_input(fields.data()) == 0) return false;
  // A negative kind becomes a huge unsigned number, so the one comparison below rejects both ends
  // of the range.
  const auto kind = static_cast<std::size_t>(fields[0]);
  if (kind >= kInputKinds.size()) return false;
  // Starting from a fresh event clears what an earlier one left, as callers may reuse the same
  // object.
  input = PageInput{.kind = kInputKinds[kind]};
  // The kind decides what the other two numbers mean: {3, 13, 0} is a kKey with code 13, not
  // extended.
  switch (input.kind) {
    case PageInput::Kind::kMove:
      input.x = fields[1];
      input.y = fields[2];
      break;
    case PageInput::Kind::kButtonDown:
    case PageInput::Kind::kButtonUp:
      input.button = fields[1];
      input.touch = fields[2] != 0;
      break;
    case PageInput::Kind::kKey:
    case PageInput::Kind::kKeyRepeat:
      input.code = fields[1];
      input.extended = fields[2] != 0;
      break;
    case PageInput::Kind::kPad:
      input.code = fields[1];
      break;
  }
  return true;
}

void PageShowFrame(const std::vector<std::uint8_t>& rgba) {
  eightpuzzle_page_show_frame(rgba.data(), ByteCount(rgba.size()));
}

void PageSetPointerSprite(const std::vector<std::uint8_t>& rgba, int width, int height) {
  eightpuzzle_page_set_pointer_sprite(rgba.data(), ByteCount(rgba.size()), width, height);
}

void PageShowPointer(pc::Pointer pointer, std::uint32_t inputs_taken) {
  eightpuzzle_page_show_pointer(pointer.shown ? 1 : 0, pointer.x, pointer.y, inputs_taken);
}

void PageSetWaiting(bool waiting) { eightpuzzle_page_set_waiting(waiting ? 1 : 0); }

void PageWriteConsole(pc::ConsoleStream stream, std::string_view bytes) {
  eightpuzzle_page_write_console(stream == pc::ConsoleStream::kError ? 1 : 0, bytes.data(),
                                 ByteCount(bytes.size()));
}

void PageReportExit(int exit_code) { eightpuzzle_page_report_exit(exit_code); }

void PageWaitForInput(std::optional<std::uint32_t> milliseconds) {
  // No limit goes over as -1, which keeps it distinct from a limit of 0.
  eightpuzzle_page_wait_for_input(milliseconds ? static_cast<int>(*milliseconds) : -1);
}

void PageYield() { eightpuzzle_page_yield(); }

}  // namespace hosts::web
