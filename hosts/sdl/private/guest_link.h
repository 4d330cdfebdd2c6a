#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace hosts::sdl {

// What the window thread and the guest thread share beyond the machine's own thread-safe
// devices, behind one lock: whether input arrived since the guest last waited for some, whether
// the guest has been asked to end (and with which exit code) or has ended, a hint that the
// guest did something worth a fresh look at the display, and word that the guest, woken from
// its sleep by input, has answered it. The guest's waits sleep on a condition variable, so input
// or an end request wakes them at once.
class GuestLink {
 public:
  using Clock = std::chrono::steady_clock;

  // `wake_window` is called from the guest's thread when the window should look at the link
  // again; it must be safe to call from any thread.
  explicit GuestLink(std::function<void()> wake_window = {});
  GuestLink(const GuestLink&) = delete;
  GuestLink& operator=(const GuestLink&) = delete;

  // Window side.
  // Input went to the machine's mouse driver or keyboard. True when it woke the guest from its
  // sleep for input: TakeInputAnswered then tells when the guest has answered it.
  bool NoteInput();
  // The guest is to end at its next poll or wait with `exit_code`; the first request holds.
  void RequestEnd(int exit_code);
  bool Finished() const;
  // Whether the guest did something since the last call (waited, wrote, read the clock) that
  // may have come with a change of the display.
  bool TakeGuestActivity();
  // Whether the guest, since the last call, answered input that woke it: it went back to sleep
  // with no more input waiting, or began a delay. What it drew for the input is on the display.
  bool TakeInputAnswered();

  // Guest side.
  std::optional<int> RequestedExitCode() const;
  // Sleeps until `deadline` or an end request.
  void SleepUntil(Clock::time_point deadline);
  // Sleeps until input arrives (at once when some arrived since the last such wait), an end
  // request or `deadline`.
  void AwaitInput(Clock::time_point deadline = Clock::time_point::max());
  void NoteGuestActivity();
  void MarkFinished();

 private:
  void WakeWindow(std::unique_lock<std::mutex>& lock);
  // The guest is about to wait: input that woke it is answered. `lock` is held again after.
  void NoteWaiting(std::unique_lock<std::mutex>& lock);

  std::function<void()> wake_window_;
  mutable std::mutex mutex_;
  std::condition_variable input_or_end_;
  bool input_arrived_ = false;
  std::optional<int> requested_exit_code_;
  bool finished_ = false;
  bool guest_activity_ = false;
  // The guest sleeps in AwaitInput.
  bool asleep_ = false;
  // Input woke the guest, which has not waited since.
  bool answer_owed_ = false;
  bool input_answered_ = false;
};

}  // namespace hosts::sdl
