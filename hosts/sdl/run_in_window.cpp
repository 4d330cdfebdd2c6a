/*
 * Runs a guest program on a thread of its own while the calling thread serves the window, then
 * returns the guest's exit code. The two threads meet at the link, which wakes the window's event
 * wait and learns when the guest has finished. If no window opens, the guest runs on the calling
 * thread instead, with a host that reports no display.
 */
#include "hosts/sdl/run_in_window.h"

#include <thread>
#include <utility>

#include "hosts/sdl/private/display_window.h"
#include "hosts/sdl/private/ending_signals.h"
#include "hosts/sdl/private/event_wait.h"
#include "hosts/sdl/private/frame_gone_filter.h"
#include "hosts/sdl/private/guest_link.h"
#include "hosts/sdl/private/keyboard_mouse_host.h"
#include "hosts/sdl/private/window_host.h"
#include "hosts/sdl/private/window_loop.h"
#include "pc/machine.h"
#include "platform/run.h"

namespace hosts::sdl {
namespace {

constexpr const char* kWindowTitle = "eightpuzzle";

int RunWithoutDisplay(const platform::ProgramEntry& entry,
                      const std::vector<std::filesystem::path>& file_directories) {
  GuestLink link;
  WindowHost host(link, /*has_display=*/false);
  platform::Run run(host);
  pc::Machine& machine = run.machine();
  machine.files().set_directories(file_directories);
  return platform::RunProgram(run, entry);
}

int RunShown(DisplayWindow& window, const platform::ProgramEntry& entry,
             const std::vector<std::filesystem::path>& file_directories,
             keyboard_mouse::Layout layout) {
  // The order of these locals matters: they are destroyed in reverse, and the link's callback
  // holds a reference to `wait`, which must outlive it.
  const FrameGoneFilter frame_gone_filter(window.sdl_window());
  EventWait wait(window.sdl_window());
  const EndingSignals signals(wait);
  GuestLink link([&wait] { wait.Wake(); });
  WindowHost window_host(link, /*has_display=*/true);
  KeyboardMouseHost host(window_host, std::move(layout));
  platform::Run run(host);
  pc::Machine& machine = run.machine();
  machine.files().set_directories(file_directories);
  int exit_code = 0;
  // The thread works on this function's locals by reference, so it must be joined before they go.
  // The join also makes the plain `exit_code` fit to read here without a lock.
  std::thread guest([&] {
    exit_code = platform::RunProgram(run, entry);
    link.MarkFinished();
  });
  WindowLoop(window, machine, link, host, wait, signals).Run();
  guest.join();
  return exit_code;
}

}  // namespace

int RunInWindow(const platform::ProgramEntry& entry,
                const std::vector<std::filesystem::path>& file_directories,
                keyboard_mouse::Layout layout) {
  int exit_code = 0;
  {
    // The inner block ends the window's life before the signal check below it.
    const std::unique_ptr<DisplayWindow> window = DisplayWindow::Open(kWindowTitle);
    if (!window) return RunWithoutDisplay(entry, file_directories);
    exit_code = RunShown(*window, entry, file_directories, std::move(layout));
  }
  // The window closed and SDL shut down: an end by a signal may end the process now.
  EndByCaughtSignal();
  return exit_code;
}

}  // namespace hosts::sdl
