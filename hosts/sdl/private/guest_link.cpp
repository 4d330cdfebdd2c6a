/*
 * Passes notices between the guest's thread and the window's through flags under one mutex. Input
 * and end requests reach the guest by the condition variable; activity, answers and the finish
 * reach the window by the callback. The Take methods clear the flag they read, so each notice is
 * seen once.
 */
#include "hosts/sdl/private/guest_link.h"

#include <utility>

namespace hosts::sdl {

GuestLink::GuestLink(std::function<void()> wake_window) : wake_window_(std::move(wake_window)) {}

bool GuestLink::NoteInput() {
  bool woke_guest = false;
  {
    const std::lock_guard lock(mutex_);
    input_arrived_ = true;
    woke_guest = asleep_;
    // An answer is owed only for input that finds the guest asleep in AwaitInput, and is given
    // when the guest next waits.
    answer_owed_ = answer_owed_ || asleep_;
  }
  input_or_end_.notify_all();
  return woke_guest;
}

void GuestLink::RequestEnd(int exit_code) {
  {
    const std::lock_guard lock(mutex_);
    if (!requested_exit_code_) requested_exit_code_ = exit_code;
  }
  input_or_end_.notify_all();
}

bool GuestLink::Finished() const {
  const std::lock_guard lock(mutex_);
  return finished_;
}

bool GuestLink::TakeGuestActivity() {
  const std::lock_guard lock(mutex_);
  return std::exchange(guest_activity_, false);
}

bool GuestLink::TakeInputAnswered() {
  const std::lock_guard lock(mutex_);
  return std::exchange(input_answered_, false);
}

std::optional<int> GuestLink::RequestedExitCode() const {
  const std::lock_guard lock(mutex_);
  return requested_exit_code_;
}

void GuestLink::SleepUntil(Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  NoteWaiting(lock);
  // Input notifies this variable too, but only an end request or the deadline ends this sleep.
  input_or_end_.wait_until(lock, deadline, [&] { return requested_exit_code_.has_value(); });
}

void GuestLink::AwaitInput(Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  // With input waiting the guest goes on at once to look at it, and has answered nothing yet.
  if (std::exchange(input_arrived_, false)) return;
  // Asleep before the window hears of the answer, so that input it sends on hearing it is known
  // to wake the guest.
  asleep_ = true;
  NoteWaiting(lock);
  // NoteWaiting may have released the lock; the predicate is tested before blocking, so input from
  // that gap is not missed.
  const auto input_or_end = [&] { return requested_exit_code_ || input_arrived_; };
  if (deadline == Clock::time_point::max()) {
    input_or_end_.wait(lock, input_or_end);
  } else {
    input_or_end_.wait_until(lock, deadline, input_or_end);
  }
  asleep_ = false;
  input_arrived_ = false;
}

void GuestLink::NoteGuestActivity() {
  std::unique_lock lock(mutex_);
  // Repeated activity wakes the window once until TakeGuestActivity clears the flag.
  if (!std::exchange(guest_activity_, true)) WakeWindow(lock);
}

void GuestLink::MarkFinished() {
  std::unique_lock lock(mutex_);
  finished_ = true;
  WakeWindow(lock);
}

void GuestLink::NoteWaiting(std::unique_lock<std::mutex>& lock) {
  if (!std::exchange(answer_owed_, false)) return;
  input_answered_ = true;
  WakeWindow(lock);
  lock.lock();
}

void GuestLink::WakeWindow(std::unique_lock<std::mutex>& lock) {
  // Unlocked first, so the callback can call this object without deadlock; NoteWaiting locks again
  // for its caller.
  lock.unlock();
  if (wake_window_) wake_window_();
}

}  // namespace hosts::sdl
