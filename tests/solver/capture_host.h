#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/host.h"

namespace solver {

// A machine's host for the solver's tests: no display, no input, console kept in strings; the
// standard output can be made to fail as a closed pipe would.
class CaptureHost final : public pc::Host {
 public:
  void FailOutput() { output_fails_ = true; }
  const std::string& output() const { return output_; }
  const std::string& error() const { return error_; }

  bool HasDisplay() const override { return false; }
  std::uint32_t MillisecondsSinceMidnight() override { return 0; }
  void Delay(pc::Machine&, std::uint32_t) override {}
  void Poll(pc::Machine&, pc::PollKind) override {}
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    if (stream == pc::ConsoleStream::kError) {
      error_ += bytes;
      return true;
    }
    if (output_fails_) return false;
    output_ += bytes;
    return true;
  }

 private:
  bool output_fails_ = false;
  std::string output_;
  std::string error_;
};

}  // namespace solver
