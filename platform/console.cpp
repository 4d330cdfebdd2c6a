/*
 * Sends text to the console streams of the current run's host. Normal output passes through one
 * checked helper that turns a failed write into a runtime error, while error lines bypass it and
 * ignore failure.
 */
#include "platform/console.h"

#include <string>

#include "platform/files.h"
#include "platform/halt.h"
#include "platform/run.h"

namespace platform {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

void Write(pc::ConsoleStream stream, std::string_view bytes) {
  if (!CurrentRun().machine().host().WriteConsole(stream, bytes)) RunError(kDiskWriteError);
}

}  // namespace

void WriteLineBreak() { Write(pc::ConsoleStream::kOutput, kLineBreak); }

void WriteNumber(std::int32_t value, int width) {
  std::string digits = std::to_string(value);
  // The signed comparison lets a zero or negative width add no blanks. A minus sign counts as a
  // character: -5 in width 4 gets two.
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  }
  Write(pc::ConsoleStream::kOutput, digits);
}

void WriteText(std::string_view text) { Write(pc::ConsoleStream::kOutput, text); }

void WriteErrorLine(std::string_view text) {
  // A report that cannot be written has nowhere else to go; the program ends all the same.
  pc::Host& host = CurrentRun().machine().host();
  if (host.WriteConsole(pc::ConsoleStream::kError, text)) {
    host.WriteConsole(pc::ConsoleStream::kError, kLineBreak);
  }
}

}  // namespace platform
