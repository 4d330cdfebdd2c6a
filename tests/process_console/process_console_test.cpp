/*
 * Checks that console text reaches the process's real standard output and that a pipe without a
 * reader gives a reported failure. Each test puts a pipe in place of descriptor 1, writes, and
 * calls Restore before its expectations, so that gtest's own messages stay out of the pipe. Two
 * tests call the console's Write directly; the other two run a small program on a headless machine
 * with pass-through on.
 */
#include "hosts/process_console/process_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>

#include "hosts/headless/headless_machine.h"
#include "platform/console.h"

namespace {

// Puts a pipe in place of standard output for the life of the object.
class StdoutPipe {
 public:
  StdoutPipe() {
    saved_ = ::dup(STDOUT_FILENO);
    if (::pipe(ends_.data()) != 0) ADD_FAILURE() << "no pipe";
    ::dup2(ends_[1], STDOUT_FILENO);
  }
  StdoutPipe(const StdoutPipe&) = delete;
  StdoutPipe& operator=(const StdoutPipe&) = delete;
  ~StdoutPipe() {
    Restore();
    if (ends_[0] >= 0) ::close(ends_[0]);
  }

  void CloseReadingEnd() {
    ::close(ends_[0]);
    // Keeps the destructor from closing a descriptor number that may be in use again.
    ends_[0] = -1;
  }
  // Standard output back as it was; what went into the pipe is left for Drain.
  void Restore() {
    // The destructor calls this again after a test has; the second call must close nothing.
    if (saved_ < 0) return;
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    ::close(ends_[1]);
    saved_ = -1;
  }
  // Call Restore first: read reports the end only once both writing descriptors, ends_[1] and its
  // copy on standard output, are closed, and would otherwise block.
  std::string Drain() {
    std::string bytes;
    std::array<char, 256> chunk{};
    ssize_t got = 0;
    while ((got = ::read(ends_[0], chunk.data(), chunk.size())) > 0) {
      bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return bytes;
  }

 private:
  int saved_ = -1;
  std::array<int, 2> ends_{-1, -1};
};

TEST(ProcessConsoleTest, WritesEveryByteToStandardOutput) {
  StdoutPipe pipe;
  const bool written = hosts::process_console::Write(pc::ConsoleStream::kOutput, "board\r\n");
  pipe.Restore();
  EXPECT_TRUE(written);
  EXPECT_EQ(pipe.Drain(), "board\r\n");
}

TEST(ProcessConsoleTest, ClosedPipeIsAFailedWriteNotTheEndOfTheProcess) {
  StdoutPipe pipe;
  // Writing to a pipe without a reader raises SIGPIPE, which by default kills the process.
  pipe.CloseReadingEnd();
  const bool written = hosts::process_console::Write(pc::ConsoleStream::kOutput, "lost");
  pipe.Restore();
  EXPECT_FALSE(written);
}

TEST(ProcessConsoleTest, HeadlessHostPassesTheConsoleOnWhenAsked) {
  hosts::headless::HeadlessMachine machine;
  machine.host().set_console_pass_through(true);
  StdoutPipe pipe;
  const hosts::headless::RunResult result = machine.Run([] { platform::WriteNumber(8, 3); });
  pipe.Restore();
  // The number 8 in a field of 3 gets two leading spaces.
  EXPECT_EQ(pipe.Drain(), "  8");
  EXPECT_EQ(result.output, "  8");
}

TEST(ProcessConsoleTest, ClosedPipeUnderTheHeadlessHostEndsTheProgramWithError101) {
  hosts::headless::HeadlessMachine machine;
  machine.host().set_console_pass_through(true);
  StdoutPipe pipe;
  pipe.CloseReadingEnd();
  const hosts::headless::RunResult result = machine.Run([] { platform::WriteText("x"); });
  pipe.Restore();
  EXPECT_EQ(result.exit_code, 101);
}

}  // namespace
