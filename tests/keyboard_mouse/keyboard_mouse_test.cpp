#include "hosts/keyboard_mouse/keyboard_mouse.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "platform/interrupts.h"
#include "platform/run.h"

namespace {

using hosts::headless::HeadlessMachine;
using hosts::keyboard_mouse::Key;
using hosts::keyboard_mouse::KeyboardMouse;
using hosts::keyboard_mouse::Layout;
using hosts::keyboard_mouse::PadInput;
using hosts::keyboard_mouse::ScreenPoint;

// The second field marks an extended key, which the buffer receives as two codes, 0 and then the
// scan code: kUp arrives as 0, 0x48.
constexpr Key kUp{0x48, true};
constexpr Key kDown{0x50, true};
constexpr Key kLeft{0x4B, true};
constexpr Key kRight{0x4D, true};
constexpr Key kEnter{13};
constexpr Key kSpace{32};
constexpr Key kLetter{'a'};

// Two targets side by side on the 16-colour screen; the first arrow goes to the right one.
Layout TwoTargets() {
  // With whole-number division the centres are x = (0 + 99) / 2 = 49 and (100 + 199) / 2 = 149,
  // both at y = 49. The tests expect exactly these points.
  return Layout{{{0, 0, 99, 99}, {100, 0, 199, 99}}, pc::VideoMode::kPlanar640x480, [] {
                  return ScreenPoint{149, 49};
                }};
}

// On the screen of the targets unless a test changes the mode.
class KeyboardMouseTest : public ::testing::Test {
 protected:
  KeyboardMouseTest() { machine().vga().SetMode(pc::VideoMode::kPlanar640x480); }

  ScreenPoint Pointer() {
    const pc::Pointer pointer = machine().mouse().ReadPointer();
    return {pointer.x, pointer.y};
  }

  // The left button's presses since the last question, as the program asks the driver.
  int LeftPresses() {
    platform::Registers registers;
    // Function 5 takes the button in BX, 0 being the left one, and returns the press count in the
    // same register, so BX must be set before each call.
    registers.ax = 5;
    registers.bx = 0;
    machine().mouse().Call(registers);
    return registers.bx;
  }

  // Empties the buffer while reading it, so a second call returns just the codes that arrived in
  // between.
  std::vector<int> KeyboardCodes() {
    std::vector<int> codes;
    while (const std::optional<std::uint8_t> code = machine().keyboard().Pop()) {
      codes.push_back(*code);
    }
    return codes;
  }

  pc::Machine& machine() { return pc_.machine(); }

  HeadlessMachine pc_;
  platform::CurrentRunScope scope_{pc_.run()};
};

TEST_F(KeyboardMouseTest, ArrowsMoveBetweenTargetsAndClickKeysPressAndRelease) {
  KeyboardMouse keys(TwoTargets());
  keys.NotePoll(pc::PollKind::kMouse);
  keys.TakeKey(machine(), kUp);  // the first arrow, whichever way it points
  EXPECT_EQ(Pointer(), (ScreenPoint{149, 49}));
  keys.TakeKey(machine(), kLeft);
  EXPECT_EQ(Pointer(), (ScreenPoint{49, 49}));
  keys.TakeKey(machine(), kLeft);  // nothing further left: the pointer stays
  EXPECT_EQ(Pointer(), (ScreenPoint{49, 49}));
  keys.TakeKey(machine(), kRight);
  EXPECT_EQ(Pointer(), (ScreenPoint{149, 49}));
  keys.TakeKey(machine(), kEnter);
  keys.TakeKey(machine(), kSpace);
  EXPECT_EQ(LeftPresses(), 2);
  EXPECT_TRUE(KeyboardCodes().empty()) << "taken keys never reach the keyboard buffer";
  keys.TakeKey(machine(), kLetter);
  EXPECT_EQ(KeyboardCodes(), std::vector<int>{'a'});
}

// Right from the moved pointer at (10, 10) finds the target at (149, 49). Had the search started
// from the place the first arrow chose, already the rightmost target, the pointer would have
// stayed at (10, 10).
TEST_F(KeyboardMouseTest, AMouseMoveTakesOverFromWhereThePointerWent) {
  KeyboardMouse keys(TwoTargets());
  keys.TakeKey(machine(), kDown);
  machine().mouse().MoveTo(10, 10);
  keys.TakeKey(machine(), kRight);
  EXPECT_EQ(Pointer(), (ScreenPoint{149, 49}));
}

TEST_F(KeyboardMouseTest, WhileTheProgramReadsKeysEveryKeyIsItsOwnAndAPadTypesEnter) {
  KeyboardMouse keys(TwoTargets());
  keys.NotePoll(pc::PollKind::kKeyboard);
  const ScreenPoint before = Pointer();
  // Up gives two codes, Enter and Space one each, and both pad inputs type 13, even the pad's left
  // direction: six codes in all.
  for (const Key key : {kUp, kEnter, kSpace}) keys.TakeKey(machine(), key);
  keys.TakePad(machine(), PadInput::kOtherButton);
  keys.TakePad(machine(), PadInput::kLeft);
  EXPECT_EQ(KeyboardCodes(), (std::vector<int>{0, 0x48, 13, 32, 13, 13}));
  EXPECT_EQ(Pointer(), before);
  EXPECT_EQ(LeftPresses(), 0);
  // Back to the mouse: the keys point again.
  keys.NotePoll(pc::PollKind::kMouseIdle);
  keys.TakeKey(machine(), kEnter);
  EXPECT_EQ(LeftPresses(), 1);
  EXPECT_TRUE(KeyboardCodes().empty());
}

// A screen in a mode of its own may wait for a key before its first look for one.
TEST_F(KeyboardMouseTest, OnAnotherScreenThanTheTargetsEveryKeyIsTheProgramsToo) {
  KeyboardMouse keys(TwoTargets());
  keys.NotePoll(pc::PollKind::kMouse);
  // The last poll noted is still a mouse poll, so the mode alone sends the inputs to the buffer.
  // Each round can expect just {13, 13} because the round before emptied it.
  for (const pc::VideoMode mode : {pc::VideoMode::kPacked640x480, pc::VideoMode::kText80x25}) {
    machine().vga().SetMode(mode);
    keys.TakeKey(machine(), kEnter);
    keys.TakePad(machine(), PadInput::kA);
    EXPECT_EQ(KeyboardCodes(), (std::vector<int>{13, 13}));
    EXPECT_EQ(LeftPresses(), 0);
  }
}

// A key held down: its press, then the keyboard's repeats of it, three of them, on the targets'
// screen.
struct HeldKey {
  const char* name;
  Key key;
  pc::VideoMode pressed_on;
  int presses;                         // of the left button
  std::optional<ScreenPoint> pointer;  // where the pointer ends up, or nothing if it stays
  std::vector<int> codes;              // in the keyboard buffer
};

void PrintTo(const HeldKey& held, std::ostream* out) { *out << held.name; }

class HeldKeyTest : public KeyboardMouseTest, public ::testing::WithParamInterface<HeldKey> {};

TEST_P(HeldKeyTest, RepeatsNeverClickAndActOnlyWhereThePressDid) {
  const HeldKey& held = GetParam();
  KeyboardMouse keys(TwoTargets());
  keys.NotePoll(pc::PollKind::kMouse);
  const ScreenPoint before = Pointer();
  machine().vga().SetMode(held.pressed_on);
  keys.TakeKey(machine(), held.key);
  machine().vga().SetMode(pc::VideoMode::kPlanar640x480);
  for (int i = 0; i < 3; ++i) keys.TakeRepeat(machine(), held.key);
  EXPECT_EQ(LeftPresses(), held.presses);
  EXPECT_EQ(Pointer(), held.pointer.value_or(before));
  EXPECT_EQ(KeyboardCodes(), held.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldKeyTest,
    ::testing::Values(
        HeldKey{"EnterIsOneClick", kEnter, pc::VideoMode::kPlanar640x480, 1, std::nullopt, {}},
        HeldKey{"SpaceIsOneClick", kSpace, pc::VideoMode::kPlanar640x480, 1, std::nullopt, {}},
        // The first arrow puts the pointer on the right target, its repeats walk it left.
        HeldKey{"AnArrowWalks", kLeft, pc::VideoMode::kPlanar640x480, 0, ScreenPoint{49, 49}, {}},
        // The victory screen ends on the press; the main screen follows while the key is held.
        HeldKey{"EnterEndingAnotherScreen",
                kEnter,
                pc::VideoMode::kPacked640x480,
                0,
                std::nullopt,
                {13}},
        HeldKey{"AnArrowEndingAnotherScreen",
                kLeft,
                pc::VideoMode::kPacked640x480,
                0,
                std::nullopt,
                {0, 0x4B}},
        HeldKey{"ALetterTypesOnAndOn",
                kLetter,
                pc::VideoMode::kPlanar640x480,
                0,
                std::nullopt,
                {'a', 'a', 'a', 'a'}}),
    [](const ::testing::TestParamInfo<HeldKey>& held) { return held.param.name; });

// No poll is noted here, so pointing is also the behaviour before the program's first poll. Down
// counts as the first arrow and lands on the right target, from which left reaches (49, 49).
TEST_F(KeyboardMouseTest, ThePadPointsAndClicksLikeTheKeys) {
  KeyboardMouse keys(TwoTargets());
  keys.TakePad(machine(), PadInput::kDown);
  keys.TakePad(machine(), PadInput::kLeft);
  EXPECT_EQ(Pointer(), (ScreenPoint{49, 49}));
  keys.TakePad(machine(), PadInput::kOtherButton);
  EXPECT_EQ(LeftPresses(), 0);
  keys.TakePad(machine(), PadInput::kA);
  EXPECT_EQ(LeftPresses(), 1);
  EXPECT_TRUE(KeyboardCodes().empty());
}

// The screen mode matches and no keyboard poll is noted, so the empty target list alone decides.
TEST_F(KeyboardMouseTest, WithoutTargetsEveryKeyGoesToTheBufferAndAPadTypesEnter) {
  KeyboardMouse keys(Layout{});
  EXPECT_FALSE(keys.MayTake(kUp));
  const ScreenPoint before = Pointer();
  for (const Key key : {kUp, kEnter}) keys.TakeKey(machine(), key);
  keys.TakePad(machine(), PadInput::kA);
  EXPECT_EQ(KeyboardCodes(), (std::vector<int>{0, 0x48, 13, 13}));
  EXPECT_EQ(Pointer(), before);
  EXPECT_EQ(LeftPresses(), 0);
}

}  // namespace
