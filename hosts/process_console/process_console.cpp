/*
 * Writes straight to the descriptor with write(2), with no buffer of its own to flush.
 */
#include "hosts/process_console/process_console.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>

namespace hosts::process_console {
namespace {

void IgnoreBrokenPipes() {
  // Threads making their first writes together still set the process-wide disposition just once.
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

}  // namespace

bool Write(pc::ConsoleStream stream, std::string_view bytes) {
  IgnoreBrokenPipes();
  const int fd = stream == pc::ConsoleStream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may be partial: with 4 of 10 bytes taken, the loop goes on with the last 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace hosts::process_console
