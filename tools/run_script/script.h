#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace run_script {

// One line of a script: what the user does, and when, in milliseconds of machine time from the
// start of the run.
struct ScriptEvent {
  enum class Kind {
    kMove,        // the pointer to (x, y)
    kPress,       // `button` down
    kRelease,     // `button` up
    kKey,         // `code` into the keyboard buffer
    kScreenshot,  // the display as a PNG file `path`
    kSetTime,     // the clock to `time_of_day_ms` since midnight
    kWait,        // nothing: keeps the run going until this time
  };
  enum class Button { kLeft, kRight, kMiddle };

  Kind kind;
  std::uint32_t at_ms = 0;
  int x = 0;
  int y = 0;
  Button button = Button::kLeft;
  std::uint8_t code = 0;
  std::uint32_t time_of_day_ms = 0;
  std::string path{};

  bool operator==(const ScriptEvent&) const = default;
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the script text. Throws ScriptError naming the line of the first mistake.
std::vector<ScriptEvent> ParseScript(std::string_view text);

}  // namespace run_script
