/*
 * Carries flags both ways between a guest and its window under one mutex: input and close requests
 * can end a WaitUntil, while guest activity and finishing call the wake function once the lock is
 * released.
 */
#include "hosts/sdl/guest_link.h"

#include <utility>

namespace hosts::sdl {

GuestLink::GuestLink(std::function<void()> wake_window) : wake_window_(std::move(wake_window)) {}

void GuestLink::NoteInput() {
  {
    const std::lock_guard lock(mutex_);
    input_arrived_ = true;
  }
  input_or_close_.notify_all();
}

void GuestLink::RequestClose() {
  {
    const std::lock_guard lock(mutex_);
    close_requested_ = true;
  }
  input_or_close_.notify_all();
}

bool GuestLink::Finished() const {
  const std::lock_guard lock(mutex_);
  return finished_;
}

bool GuestLink::TakeGuestActivity() {
  const std::lock_guard lock(mutex_);
  return std::exchange(guest_activity_, false);
}

bool GuestLink::CloseRequested() const {
  const std::lock_guard lock(mutex_);
  return close_requested_;
}

void GuestLink::WaitUntil(Clock::time_point deadline, bool wake_on_input) {
  std::unique_lock lock(mutex_);
  input_or_close_.wait_until(lock, deadline, [&] {
    return close_requested_ || (wake_on_input && input_arrived_);
  });
  // Input noted during a wait that ignores it stays noted, so the next wait that heeds it returns
  // at once.
  if (wake_on_input) input_arrived_ = false;
}

void GuestLink::NoteGuestActivity() {
  std::unique_lock lock(mutex_);
  // Only the first activity since the last TakeGuestActivity wakes the window.
  if (!std::exchange(guest_activity_, true)) WakeWindow(lock);
}

void GuestLink::MarkFinished() {
  std::unique_lock lock(mutex_);
  finished_ = true;
  WakeWindow(lock);
}

// Unlocks first, so the callback can call these methods without deadlocking on the mutex.
void GuestLink::WakeWindow(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  if (wake_window_) wake_window_();
}

}  // namespace hosts::sdl
