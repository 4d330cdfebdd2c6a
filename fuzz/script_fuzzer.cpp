// Any bytes as a script for the runner: the parser either reads it into events, in the order of
// their times, or names the line of its first mistake ("line N: ..."), N one of the text's lines.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/run_script/script.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "script fuzzer: %s\n", what.c_str());
  std::abort();
}

// Lines as the parser counts them: a last line without its line break counts too.
std::size_t LineCount(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    const std::size_t end = text.find('\n', start);
    start = end == std::string_view::npos ? text.size() : end + 1;
  }
  return lines;
}

void CheckError(const std::string& message, std::string_view text) {
  constexpr std::string_view kPrefix = "line ";
  if (message.rfind(kPrefix, 0) != 0) Fail("an error that names no line: " + message);
  const std::size_t colon = message.find(": ", kPrefix.size());
  if (colon == std::string::npos || colon == kPrefix.size()) Fail("no line number: " + message);
  std::size_t line = 0;
  for (std::size_t i = kPrefix.size(); i < colon; ++i) {
    if (message[i] < '0' || message[i] > '9') Fail("no line number: " + message);
    line = line * 10 + static_cast<std::size_t>(message[i] - '0');
  }
  if (line < 1 || line > LineCount(text)) {
    Fail("line " + std::to_string(line) + " of " + std::to_string(LineCount(text)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<run_script::ScriptEvent> events = run_script::ParseScript(text);
    for (std::size_t i = 1; i < events.size(); ++i) {
      if (events[i].at_ms < events[i - 1].at_ms) Fail("an event earlier than the one before");
    }
  } catch (const run_script::ScriptError& error) {
    CheckError(error.what(), text);
  }
  return 0;
}
