#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Text output of the runtime. A line break is carriage return and line feed. A write that fails
// ends the program with runtime error 101.
void WriteLineBreak();
// `value` in decimal, right-aligned in a field of `width` characters (wider numbers are not cut).
void WriteNumber(std::int32_t value, int width);
void WriteText(std::string_view text);

// The same on standard error; used for the program's error messages.
void WriteErrorLine(std::string_view text);

}  // namespace platform
