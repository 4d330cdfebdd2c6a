#include "pc/mouse_driver.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>

#include "pc/machine.h"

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
  char entry[16];
  std::snprintf(entry, sizeof entry, "int33 ax=%04X", function);
  log.Record(entry);
}

}  // namespace

void MouseDriver::PowerOn() {
  const MouseDriver installed;
  const std::lock_guard guard(lock_);
  visibility_ = installed.visibility_;
  x_ = installed.x_;
  y_ = installed.y_;
  buttons_down_ = installed.buttons_down_;
  std::copy(std::begin(installed.presses_), std::end(installed.presses_), std::begin(presses_));
  changed_ = installed.changed_;
  std::copy(std::begin(installed.changed_since_press_query_),
            std::end(installed.changed_since_press_query_), std::begin(changed_since_press_query_));
  std::copy(std::begin(installed.keyboard_at_press_query_),
            std::end(installed.keyboard_at_press_query_), std::begin(keyboard_at_press_query_));
}

void MouseDriver::MoveTo(int x, int y) {
  const std::lock_guard guard(lock_);
  x_ = std::clamp(x, 0, kMaxX);
  y_ = std::clamp(y, 0, kMaxY);
  changed_ = true;
  NoteChangeForPressQueries();
}

void MouseDriver::SetButton(MouseButton button, bool down) {
  const std::lock_guard guard(lock_);
  const int index = static_cast<int>(button);
  const auto bit = static_cast<std::uint16_t>(1u << index);
  const bool was_down = (buttons_down_ & bit) != 0;
  if (down == was_down) return;
  buttons_down_ = static_cast<std::uint16_t>(down ? buttons_down_ | bit : buttons_down_ & ~bit);
  if (down) {
    Presses& presses = presses_[index];
    if (presses.count < std::numeric_limits<std::uint16_t>::max()) ++presses.count;
    presses.x = static_cast<std::uint16_t>(x_);
    presses.y = static_cast<std::uint16_t>(y_);
  }
  changed_ = true;
  NoteChangeForPressQueries();
}

Pointer MouseDriver::ReadPointer() const {
  const std::lock_guard guard(lock_);
  return {visibility_ == 0, x_, y_, buttons_down_};
}

void MouseDriver::Call(Registers& registers) {
  Machine& machine = CurrentMachine();
  LogCall(machine.log(), registers.ax);
  switch (registers.ax) {
    case kReset:
      Reset(registers);
      break;
    case kShowPointer: {
      const std::lock_guard guard(lock_);
      // Showing a shown pointer changes nothing; the counter never goes above 0.
      if (visibility_ < 0) ++visibility_;
      break;
    }
    case kHidePointer: {
      const std::lock_guard guard(lock_);
      if (visibility_ > std::numeric_limits<int>::min()) --visibility_;
      break;
    }
    case kGetPosition:
      PollHost(machine, /*press_query=*/std::nullopt);
      ReportPosition(registers);
      break;
    case kSetPosition:
      SetPosition(registers);
      break;
    case kGetButtonPress:
      PollHost(machine, /*press_query=*/registers.bx);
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
  visibility_ = kHidden;
  x_ = kCentreX;
  y_ = kCentreY;
  for (Presses& presses : presses_) presses = Presses{};
  changed_ = true;
  NoteChangeForPressQueries();
  registers.ax = kDriverInstalled;
  registers.bx = kButtons;
}

// CX and DX are signed, as the driver's coordinates are: a position off the screen is pinned to
// its nearest edge. The registers come back unchanged.
void MouseDriver::SetPosition(const Registers& registers) {
  MoveTo(static_cast<std::int16_t>(registers.cx), static_cast<std::int16_t>(registers.dx));
}

void MouseDriver::PollHost(Machine& machine, std::optional<std::uint16_t> press_query) {
  PollKind kind = PollKind::kMouse;
  const std::uint64_t keyboard_changes = machine.keyboard().Changes();
  {
    const std::lock_guard guard(lock_);
    if (!changed_) kind = PollKind::kMouseIdle;
    if (press_query && *press_query < kButtons) {
      const std::uint16_t button = *press_query;
      if (kind == PollKind::kMouseIdle && !changed_since_press_query_[button] &&
          presses_[button].count == 0 && keyboard_at_press_query_[button] == keyboard_changes) {
        kind = PollKind::kMouseQuietRound;
      }
      changed_since_press_query_[button] = false;
      keyboard_at_press_query_[button] = keyboard_changes;
    }
  }
  // Without the lock: the host may deliver input from inside the poll.
  machine.host().Poll(machine, kind);
}

void MouseDriver::NoteChangeForPressQueries() {
  std::fill(std::begin(changed_since_press_query_), std::end(changed_since_press_query_), true);
}

void MouseDriver::ReportPosition(Registers& registers) {
  const std::lock_guard guard(lock_);
  registers.bx = buttons_down_;
  registers.cx = static_cast<std::uint16_t>(x_);
  registers.dx = static_cast<std::uint16_t>(y_);
  changed_ = false;
}

void MouseDriver::ReportPresses(Registers& registers) {
  const std::lock_guard guard(lock_);
  const std::uint16_t button = registers.bx;
  registers.ax = buttons_down_;
  if (button < kButtons) {
    Presses& presses = presses_[button];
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
  changed_ = false;
}

}  // namespace pc
