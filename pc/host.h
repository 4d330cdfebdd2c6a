#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

class Machine;

enum class ConsoleStream { kOutput, kError };

// Why the guest looks for input.
enum class PollKind {
  kMouse,  // a mouse driver call that reads position or presses
  // The same, with nothing changed since the previous such call. The guest may still be acting
  // on what an earlier call told it, so the host must not keep it long.
  kMouseIdle,
  // A press query with nothing new since the previous press query, neither input nor a key the
  // guest read: a whole round of its polls has found nothing new, and the next round would find
  // the same until input comes, so the host may sleep until then.
  kMouseQuietRound,
  kKeyboard,  // a keyboard test or read
};

// Where the emulated PC is shown and driven: a desktop window, a browser canvas, or a test.
// Every call comes from the guest's thread.
class Host {
 public:
  virtual ~Host() = default;

  // Whether a display can be had; without one the graphics kernel fails to start.
  virtual bool HasDisplay() const = 0;
  // The time of day in milliseconds since midnight.
  virtual std::uint32_t MillisecondsSinceMidnight() = 0;
  // Blocks the guest for `milliseconds` of the host's time.
  virtual void Delay(Machine& machine, std::uint32_t milliseconds) = 0;
  // The guest looks for input: the host hands what input it has to the machine's mouse driver
  // and keyboard, and may show the display as it now stands.
  virtual void Poll(Machine& machine, PollKind kind) = 0;
  // The guest writes to standard output or standard error; false when the write failed.
  virtual bool WriteConsole(ConsoleStream stream, std::string_view bytes) = 0;
};

}  // namespace pc
