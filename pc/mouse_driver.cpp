#include "pc/mouse_driver.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>

namespace pc {
namespace {

constexpr std::uint16_t kReset = 0;
constexpr std::uint16_t kShowPointer = 1;
constexpr std::uint16_t kHidePointer = 2;
constexpr std::uint16_t kGetPosition = 3;
constexpr std::uint16_t kSetPosition = 4;
constexpr std::uint16_t kGetButtonPress = 5;

// What function 0 answers in AX when a driver is installed.
constexpr std::uint16_t kDriverInstalled = 0xFFFF;

void LogCall(DeviceLog& log, std::uint16_t function) {
  if (!log.enabled()) return;
  // "int33 ax=0005" is 13 characters, 14 with the closing zero; a 16-bit value never needs more
  // than four digits.
  char entry[16];
  std::snprintf(entry, sizeof entry, "int33 ax=%04X", function);
  log.Record(entry);
}

}  // namespace

void MouseDriver::PowerOn() {
  const std::lock_guard guard(lock_);
  state_ = {};
}

void MouseDriver::MoveTo(int x, int y) {
  const std::lock_guard guard(lock_);
  state_.x = std::clamp(x, 0, kMaxX);
  state_.y = std::clamp(y, 0, kMaxY);
  state_.changed = true;
  NoteChangeForPressQueries();
}

void MouseDriver::SetButton(MouseButton button, bool down) {
  const std::lock_guard guard(lock_);
  const int index = static_cast<int>(button);
  const auto bit = static_cast<std::uint16_t>(1u << index);
  const bool was_down = (state_.buttons_down & bit) != 0;
  if (down == was_down) return;
  state_.buttons_down =
      static_cast<std::uint16_t>(down ? state_.buttons_down | bit : state_.buttons_down & ~bit);
  if (down) {
    Presses& presses = state_.presses[index];
    if (presses.count < std::numeric_limits<std::uint16_t>::max()) ++presses.count;
    presses.x = static_cast<std::uint16_t>(state_.x);
    presses.y = static_cast<std::uint16_t>(state_.y);
  }
  state_.changed = true;
  NoteChangeForPressQueries();
}

Pointer MouseDriver::ReadPointer() const {
  const std::lock_guard guard(lock_);
  return {state_.visibility == 0, state_.x, state_.y, state_.buttons_down};
}

void MouseDriver::Call(Registers& registers) {
  LogCall(log_, registers.ax);
  switch (registers.ax) {
    case kReset:
      Reset(registers);
      break;
    case kShowPointer: {
      const std::lock_guard guard(lock_);
      // Showing a shown pointer changes nothing; the counter never goes above 0.
      if (state_.visibility < 0) ++state_.visibility;
      break;
    }
    case kHidePointer: {
      const std::lock_guard guard(lock_);
      if (state_.visibility > std::numeric_limits<int>::min()) --state_.visibility;
      break;
    }
    case kGetPosition:
      PollHost(/*press_query=*/std::nullopt);
      ReportPosition(registers);
      break;
    case kSetPosition:
      SetPosition(registers);
      break;
    case kGetButtonPress:
      PollHost(/*press_query=*/registers.bx);
      ReportPresses(registers);
      break;
    default:
      break;
  }
}

// The pointer goes to the middle of the screen, hidden, and every button's presses are forgotten;
// the buttons held down stay down. AX = FFFFh says the driver is installed, BX its buttons.
void MouseDriver::Reset(Registers& registers) {
  const std::lock_guard guard(lock_);
  state_.visibility = kHidden;
  state_.x = kCentreX;
  state_.y = kCentreY;
  for (Presses& presses : state_.presses) presses = Presses{};
  state_.changed = true;
  NoteChangeForPressQueries();
  registers.ax = kDriverInstalled;
  registers.bx = kButtons;
}

// CX and DX are signed, as the driver's coordinates are: a position off the screen is pinned to
// its nearest edge. The registers come back unchanged.
void MouseDriver::SetPosition(const Registers& registers) {
  // MoveTo takes the lock, so it must not be held here. CX = FFFFh is -1 and lands on x = 0.
  MoveTo(static_cast<std::int16_t>(registers.cx), static_cast<std::int16_t>(registers.dx));
}

void MouseDriver::PollHost(std::optional<std::uint16_t> press_query) {
  PollKind kind = PollKind::kMouse;
  const std::uint64_t keyboard_changes = keyboard_.Changes();
  {
    const std::lock_guard guard(lock_);
    if (!state_.changed) kind = PollKind::kMouseIdle;
    if (press_query && *press_query < kButtons) {
      const std::uint16_t button = *press_query;
      if (kind == PollKind::kMouseIdle && !state_.changed_since_press_query[button] &&
          state_.presses[button].count == 0 &&
          state_.keyboard_at_press_query[button] == keyboard_changes) {
        kind = PollKind::kMouseQuietRound;
      }
      state_.changed_since_press_query[button] = false;
      state_.keyboard_at_press_query[button] = keyboard_changes;
    }
  }
  // Without the lock: the host may deliver input from inside the poll.
  host_.Poll(machine_, kind);
}

void MouseDriver::NoteChangeForPressQueries() {
  std::fill(std::begin(state_.changed_since_press_query),
            std::end(state_.changed_since_press_query), true);
}

void MouseDriver::ReportPosition(Registers& registers) {
  const std::lock_guard guard(lock_);
  registers.bx = state_.buttons_down;
  registers.cx = static_cast<std::uint16_t>(state_.x);
  registers.dx = static_cast<std::uint16_t>(state_.y);
  state_.changed = false;
}

void MouseDriver::ReportPresses(Registers& registers) {
  const std::lock_guard guard(lock_);
  const std::uint16_t button = registers.bx;
  registers.ax = state_.buttons_down;
  if (button < kButtons) {
    Presses& presses = state_.presses[button];
    registers.bx = presses.count;
    registers.cx = presses.x;
    registers.dx = presses.y;
    presses.count = 0;
  } else {
    // No such button: it was never pressed.
    registers.bx = 0;
    registers.cx = 0;
    registers.dx = 0;
  }
  state_.changed = false;
}

}  // namespace pc
