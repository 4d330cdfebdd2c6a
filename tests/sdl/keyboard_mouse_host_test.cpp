#include "hosts/sdl/private/keyboard_mouse_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <variant>

#include "pc/machine.h"
#include "platform/interrupts.h"
#include "platform/run.h"

namespace hosts::sdl {
namespace {

using keyboard_mouse::Key;
using keyboard_mouse::PadInput;

// The window's side, played inside the guest's delays: what the player gives while it runs.
class InnerHost final : public pc::Host {
 public:
  bool HasDisplay() const override { return true; }
  std::uint32_t MillisecondsSinceMidnight() override { return 0; }
  void Delay(pc::Machine& /*machine*/, std::uint32_t /*milliseconds*/) override {
    if (during_delay) during_delay();
  }
  void Poll(pc::Machine& /*machine*/, pc::PollKind /*kind*/) override {}
  bool WriteConsole(pc::ConsoleStream /*stream*/, std::string_view /*bytes*/) override {
    return true;
  }

  std::function<void()> during_delay;
};

// Two targets on the 16-colour screen, one below the other; the upper one's middle is where the
// first arrow goes.
keyboard_mouse::Layout TwoTargets() {
  return {{{100, 100, 199, 199}, {100, 300, 199, 399}}, pc::VideoMode::kPlanar640x480, [] {
            return keyboard_mouse::ScreenPoint{149, 149};
          }};
}

struct GivenDuringAPause {
  const char* name;
  std::variant<Key, PadInput> input;
  int presses;  // of the left button, once the program asks
  bool moves;   // the pointer to the target
};

// The host with two targets, its program on the targets' screen.
class WindowKeyboardMouse : public testing::Test {
 protected:
  WindowKeyboardMouse() { machine_.vga().SetMode(pc::VideoMode::kPlanar640x480); }

  void Give(const std::variant<Key, PadInput>& input) {
    std::visit([this](auto given) { host_.Push(given); }, input);
  }

  int LeftPresses() {
    platform::Registers registers;
    registers.ax = 5;
    registers.bx = 0;
    machine_.mouse().Call(registers);
    return registers.bx;
  }

  // Where the pointer is, as the program asks the driver.
  keyboard_mouse::ScreenPoint AskedPointer() {
    platform::Registers registers;
    registers.ax = 3;
    machine_.mouse().Call(registers);
    return {registers.cx, registers.dx};
  }

  InnerHost inner_;
  KeyboardMouseHost host_{inner_, TwoTargets()};
  platform::Run run_{host_};
  pc::Machine& machine_ = run_.machine();
  platform::CurrentRunScope scope_{run_};
};

class KeyboardMouseHostTest : public WindowKeyboardMouse,
                              public testing::WithParamInterface<GivenDuringAPause> {};

// The game's pause on the goal: the program, on the main screen, last looked at the mouse, and
// waits; then it shows the victory screen in another mode and waits a step before it first
// looks for a key. What the player gave during the pause was the pointer's, and no key is
// waiting for the victory screen.
TEST_P(KeyboardMouseHostTest, InputGivenDuringAPauseIsThePointersWhenAnotherScreenFollows) {
  const GivenDuringAPause& given = GetParam();
  host_.Poll(machine_, pc::PollKind::kMouse);
  const keyboard_mouse::ScreenPoint start{machine_.mouse().ReadPointer().x,
                                          machine_.mouse().ReadPointer().y};
  inner_.during_delay = [&] { Give(given.input); };
  host_.Delay(machine_, 4000);
  inner_.during_delay = nullptr;
  machine_.vga().SetMode(pc::VideoMode::kPacked640x480);
  host_.Delay(machine_, 100);
  EXPECT_TRUE(machine_.keyboard().Empty()) << "a key waits for the victory screen";
  const keyboard_mouse::ScreenPoint target{149, 149};
  const keyboard_mouse::ScreenPoint now{machine_.mouse().ReadPointer().x,
                                        machine_.mouse().ReadPointer().y};
  EXPECT_EQ(now, given.moves ? target : start);
  EXPECT_EQ(LeftPresses(), given.presses);
}

// The player clicks and goes on before the program looks again, as on a busy machine: the
// program learns of the press and then reads where the pointer is, a few times over and after a
// pause, and finds it where the click was; the arrows move it once that round is over.
TEST_F(WindowKeyboardMouse, AClickIsReadWhereItWasWhenTheNextArrowWaitsWithIt) {
  host_.Push(Key{0x50, true});  // the first arrow: onto the target
  host_.Poll(machine_, pc::PollKind::kMouse);
  const keyboard_mouse::ScreenPoint target{149, 149};
  ASSERT_EQ(AskedPointer(), target);
  using Input = std::variant<Key, PadInput>;
  for (const Input& click : {Input{Key{13}}, Input{PadInput::kA}}) {
    Give(click);
    host_.Push(Key{0x50, true});  // down, off the target
    EXPECT_EQ(LeftPresses(), 1);
    // The program answers: it looks where the pointer is, pauses (a move played), looks again.
    EXPECT_EQ(AskedPointer(), target);
    inner_.during_delay = [&] { host_.Push(Key{0x50, true}); };
    host_.Delay(machine_, 100);
    inner_.during_delay = nullptr;
    for (int look = 0; look < 3; ++look) EXPECT_EQ(AskedPointer(), target);
    // The rounds that follow find nothing new; the arrow comes within a few.
    for (int round = 0; round < 3 && AskedPointer() == target; ++round) {
      EXPECT_EQ(LeftPresses(), 0);
    }
    EXPECT_NE(AskedPointer(), target) << "the arrow after the click was lost";
    host_.Push(Key{0x48, true});  // back up onto the target
    host_.Poll(machine_, pc::PollKind::kMouse);
    ASSERT_EQ(AskedPointer(), target);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KeyboardMouseHostTest,
                         testing::Values(GivenDuringAPause{"PadA", PadInput::kA, 1, false},
                                         GivenDuringAPause{"PadRight", PadInput::kRight, 0, true},
                                         GivenDuringAPause{"Enter", Key{13}, 1, false},
                                         GivenDuringAPause{"Space", Key{32}, 1, false},
                                         GivenDuringAPause{"Down", Key{0x50, true}, 0, true}),
                         [](const testing::TestParamInfo<GivenDuringAPause>& case_info) {
                           return case_info.param.name;
                         });

}  // namespace
}  // namespace hosts::sdl
