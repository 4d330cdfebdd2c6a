#include "platform/halt.h"

#include <cstdio>
#include <string_view>

#include "platform/console.h"

namespace platform {
namespace {

// A 16-bit FNV-1a fold of the source file's name: a stable stand-in for a code segment.
std::uint16_t SegmentOf(std::string_view file_name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : file_name) {
    hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  }
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFF));
}

}  // namespace

void Halt(int exit_code) { throw ProgramEnded{exit_code}; }

void RunError(std::uint16_t error_number, std::source_location where) {
  const std::string_view file = where.file_name();
  const std::string_view base = file.substr(file.find_last_of('/') + 1);
  char report[48];
  std::snprintf(report, sizeof report, "Runtime error %03u at %04X:%04X.", error_number,
                SegmentOf(base), static_cast<unsigned>(where.line() & 0xFFFF));
  WriteErrorLine(report);
  Halt(error_number);
}

}  // namespace platform
