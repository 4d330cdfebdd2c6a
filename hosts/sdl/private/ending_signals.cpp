/*
 * The handler and the window thread meet in two process-wide atomics. The handler records the
 * signal and wakes the wait, and ExitCode turns the record into a number. The record outlives the
 * EndingSignals object, so EndByCaughtSignal can still read it after the destructor has restored
 * the default actions.
 */
#include "hosts/sdl/private/ending_signals.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace hosts::sdl {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM};
constexpr int kSignalExitBase = 128;

// What the handler touches: lock-free atomics only, so it is async-signal-safe.
std::atomic<int> first_caught{0};
std::atomic<WindowEvents*> wait_to_wake{nullptr};

void Catch(int signal_number) {
  int none = 0;
  // Stores only over 0, so a later signal never replaces the first.
  first_caught.compare_exchange_strong(none, signal_number);
  if (WindowEvents* wait = wait_to_wake.load()) wait->WakeFromSignal();
}

void Handle(void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kEndingSignals) sigaction(signal_number, &action, nullptr);
}

}  // namespace

static_assert(std::atomic<int>::is_always_lock_free &&
              std::atomic<WindowEvents*>::is_always_lock_free);

EndingSignals::EndingSignals(WindowEvents& wait) {
  first_caught = 0;
  wait_to_wake = &wait;
  Handle(Catch);
}

EndingSignals::~EndingSignals() {
  Handle(SIG_DFL);
  wait_to_wake = nullptr;
}

std::optional<int> EndingSignals::ExitCode() const {
  const int caught = first_caught.load();
  if (caught == 0) return std::nullopt;
  // SIGINT, number 2, gives 130.
  return kSignalExitBase + caught;
}

void EndByCaughtSignal() {
  const int caught = first_caught.load();
  if (caught == 0) return;
  // As exit would.
  std::fflush(nullptr);
  std::signal(caught, SIG_DFL);
  sigset_t only_caught;
  sigemptyset(&only_caught);
  sigaddset(&only_caught, caught);
  // While blocked, the raised signal would stay pending and the process would run on.
  pthread_sigmask(SIG_UNBLOCK, &only_caught, nullptr);
  std::raise(caught);
}

}  // namespace hosts::sdl
