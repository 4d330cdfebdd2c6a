/*
 * Turns the text of a script into a list of timed events. The text is cut into lines and each line
 * into words; the first word and the number of words after it choose the command, and helpers that
 * return an empty optional on bad input read the arguments. One running clock, moved on by `wait`
 * alone, stamps each event, so the list comes out in time order. The first mistake throws and no
 * list is returned.
 */
#include "tools/run_script/script.h"

#include <charconv>
#include <limits>
#include <optional>
#include <sstream>

namespace run_script {
namespace {

using Kind = ScriptEvent::Kind;
using Button = ScriptEvent::Button;

constexpr std::uint32_t kMsPerSecond = 1000;
constexpr std::uint32_t kMsPerDay = 24u * 60u * 60u * kMsPerSecond;

// Everything from the first '#' on is dropped, even inside a word, so the key '#' has to be given
// by its code, 35. A blank or comment line gives no words.
std::vector<std::string> Words(std::string_view line) {
  std::istringstream stream{std::string(line.substr(0, line.find('#')))};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The whole word must be digits: from_chars takes no sign for an unsigned type, and the end check
// refuses a tail as in "12x". An empty word or a value past 32 bits fails too.
std::optional<std::uint32_t> ParseUnsigned(std::string_view word) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// "h:mm:ss" or "h:mm:ss.cc" (hundredths).
std::optional<std::uint32_t> ParseTimeOfDay(std::string_view word) {
  std::uint32_t fields[4] = {0, 0, 0, 0};
  const char separators[4] = {':', ':', '.', '\0'};
  std::size_t count = 0;
  while (count < 4) {
    const std::size_t end = word.find(separators[count]);
    // When no separator is left, `end` is npos and substr takes the rest of the word as the last
    // field.
    const auto field = ParseUnsigned(word.substr(0, end));
    if (!field) return std::nullopt;
    fields[count++] = *field;
    if (end == std::string_view::npos) break;
    word.remove_prefix(end + 1);
  }
  // "12:30" stops with a count of 2 and is refused; without hundredths the count is 3 and
  // fields[3] stays 0.
  if (count < 3 || fields[1] > 59 || fields[2] > 59 || fields[3] > 99) return std::nullopt;
  // "1:02:03.45" gives 3723 seconds, so 3723000 + 450 = 3723450 ms.
  const std::uint32_t ms =
      ((fields[0] * 60 + fields[1]) * 60 + fields[2]) * kMsPerSecond + fields[3] * 10;
  // 24:00:00 comes to exactly kMsPerDay and is refused.
  if (ms >= kMsPerDay) return std::nullopt;
  return ms;
}

std::optional<Button> ParseButton(std::string_view word) {
  if (word == "left") return Button::kLeft;
  if (word == "right") return Button::kRight;
  if (word == "middle") return Button::kMiddle;
  return std::nullopt;
}

// A key: one printable character, or a code in decimal (13 Enter, 27 Escape).
std::optional<std::uint8_t> ParseKeyCode(std::string_view word) {
  // A lone digit is read as a code, not a character: "5" is code 5, and the character 5 is written
  // 53.
  if (word.size() == 1 && (word[0] < '0' || word[0] > '9')) {
    return static_cast<std::uint8_t>(word[0]);
  }
  const auto code = ParseUnsigned(word);
  if (!code || *code > 255) return std::nullopt;
  return static_cast<std::uint8_t>(*code);
}

class Parser {
 public:
  std::vector<ScriptEvent> Parse(std::string_view text) {
    int line_number = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      // Blank and comment lines count too, so the number in an error matches the file.
      ++line_number;
      ParseLine(Words(text.substr(0, end)), line_number);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return std::move(events_);
  }

 private:
  [[noreturn]] static void Fail(int line_number, const std::string& what) {
    throw ScriptError("line " + std::to_string(line_number) + ": " + what);
  }

  // Events added between two waits share one time; their order in the list is then the only record
  // of which comes first.
  void Add(ScriptEvent event) {
    event.at_ms = now_ms_;
    events_.push_back(std::move(event));
  }

  // The caller must have checked that two arguments follow the command.
  void AddPoint(Kind kind, const std::vector<std::string>& words, int line_number) {
    const auto x = ParseUnsigned(words[1]);
    const auto y = ParseUnsigned(words[2]);
    if (!x || !y) Fail(line_number, "expected a position x y");
    Add({.kind = kind, .x = static_cast<int>(*x), .y = static_cast<int>(*y)});
  }

  void ParseLine(const std::vector<std::string>& words, int line_number) {
    if (words.empty()) return;
    const std::string& command = words[0];
    const std::size_t arguments = words.size() - 1;
    if (command == "move" && arguments == 2) {
      AddPoint(Kind::kMove, words, line_number);
    } else if (command == "click" && (arguments == 0 || arguments == 2)) {
      // With no position the click happens wherever the pointer already is; with one, the move
      // must come before the press.
      if (arguments == 2) AddPoint(Kind::kMove, words, line_number);
      Add({.kind = Kind::kPress});
      Add({.kind = Kind::kRelease});
    } else if ((command == "press" || command == "release") && arguments <= 1) {
      const auto button = arguments == 0 ? Button::kLeft : ParseButton(words[1]);
      if (!button) Fail(line_number, "expected left, right or middle");
      Add({.kind = command == "press" ? Kind::kPress : Kind::kRelease, .button = *button});
    } else if (command == "key" && arguments >= 1) {
      for (std::size_t i = 1; i < words.size(); ++i) {
        const auto code = ParseKeyCode(words[i]);
        if (!code) Fail(line_number, "expected a character or a key code 0..255");
        Add({.kind = Kind::kKey, .code = *code});
      }
    } else if (command == "wait" && arguments == 1) {
      const auto ms = ParseUnsigned(words[1]);
      if (!ms) Fail(line_number, "expected milliseconds");
      // Event times are 32-bit milliseconds (49 days): a later time that wrapped would come first.
      if (*ms > std::numeric_limits<std::uint32_t>::max() - now_ms_) {
        Fail(line_number, "the script would last past 4294967295 ms");
      }
      // The clock moves first, so the event marks the end of the pause: `wait 100` at 250 ms is
      // stamped 350.
      now_ms_ += *ms;
      Add({.kind = Kind::kWait});
    } else if (command == "screenshot" && arguments == 1) {
      Add({.kind = Kind::kScreenshot, .path = words[1]});
    } else if (command == "time" && arguments == 1) {
      const auto time_of_day = ParseTimeOfDay(words[1]);
      if (!time_of_day) Fail(line_number, "expected a time of day h:mm:ss or h:mm:ss.cc");
      Add({.kind = Kind::kSetTime, .time_of_day_ms = *time_of_day});
    } else {
      Fail(line_number, "unknown command or wrong number of arguments: " + command);
    }
  }

  std::uint32_t now_ms_ = 0;
  std::vector<ScriptEvent> events_;
};

}  // namespace

std::vector<ScriptEvent> ParseScript(std::string_view text) { return Parser().Parse(text); }

}  // namespace run_script
