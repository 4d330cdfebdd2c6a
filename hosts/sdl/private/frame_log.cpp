/*
 * With the variable unset or empty, or the file not opened, NotePresented does nothing.
 */
#include "hosts/sdl/private/frame_log.h"

#include <cstdlib>

namespace hosts::sdl {

FrameLog::FrameLog() {
  if (const char* path = std::getenv(kEnvironmentVariable); path != nullptr && *path != '\0') {
    file_.reset(std::fopen(path, "w"));
  }
}

void FrameLog::NotePresented(std::chrono::steady_clock::time_point when) {
  if (!file_) return;
  // The cast drops the fraction: 16.9 ms is written as 16.
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  std::fprintf(file_.get(), "%lld\n", static_cast<long long>(milliseconds));
}

}  // namespace hosts::sdl
