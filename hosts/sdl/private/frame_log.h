#pragma once

#include <chrono>
#include <cstdio>
#include <memory>

namespace hosts::sdl {

// A record of when the window presented each frame, for measuring the window's responsiveness.
// Off unless the environment names a file in EIGHTPUZZLE_FRAME_LOG; then each presented frame
// appends one line: the steady clock's reading in milliseconds.
class FrameLog {
 public:
  static constexpr const char* kEnvironmentVariable = "EIGHTPUZZLE_FRAME_LOG";

  FrameLog();

  void NotePresented(std::chrono::steady_clock::time_point when);

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, CloseFile> file_;
};

}  // namespace hosts::sdl
