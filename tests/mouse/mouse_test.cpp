/*
 * Checks the program's mouse operations against the emulated mouse driver. A test queues pointer
 * moves and button changes on the headless host, runs a small program that calls the operations,
 * then compares the results, the registers left in MouseState and, in one test, the device log.
 * MouseState is shared by the operations and keeps what the last call left, so the order of calls
 * inside a run matters to the register checks. Rectangle tests are driven by a table on the same
 * fixture.
 */
#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "platform/run.h"

namespace mouse {
namespace {

using hosts::headless::Button;
using hosts::headless::HeadlessMachine;
using hosts::headless::Move;
using pc::MouseButton;

// Each test runs the mouse operations as a program on a fresh machine, with MouseState as the
// program starts.
class MouseTest : public ::testing::Test {
 protected:
  void Run(const platform::ProgramEntry& entry) { machine_.Run(entry); }
  HeadlessMachine& machine() { return machine_; }

  HeadlessMachine machine_;
  // Current for the whole test, so it reads MouseState between runs.
  platform::CurrentRunScope current_{machine_.run()};
};

// The driver shows the pointer only while its counter is 0, and starts it at -1. The first show
// gives 0; two hides and a show give -1, still hidden; the last show gives 0 again.
TEST_F(MouseTest, ShowAndHideWorkTheDriversCounter) {
  std::vector<bool> shown;
  pc::MouseDriver& driver = machine().machine().mouse();
  Run([&] {
    shown.push_back(driver.ReadPointer().shown);
    ShowMouse();
    shown.push_back(driver.ReadPointer().shown);
    HideMouse();
    HideMouse();
    ShowMouse();
    shown.push_back(driver.ReadPointer().shown);
    ShowMouse();
    shown.push_back(driver.ReadPointer().shown);
  });
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

TEST_F(MouseTest, GetMousePosGivesCxAndDxAndKeepsTheStatusInMouseState) {
  machine().host().At(0, Move{321, 123});
  machine().host().At(0, Button{MouseButton::kRight, true});
  std::int16_t x = 0, y = 0;
  Run([&] { GetMousePos(x, y); });
  EXPECT_EQ(x, 321);
  EXPECT_EQ(y, 123);
  // Function 3 returns nothing in AX, so the function number loaded for the call is still there.
  EXPECT_EQ(MouseState().ax, 3);
  // One bit for each button held: bit 0 left, bit 1 right, bit 2 middle.
  EXPECT_EQ(MouseState().bx, 0b010);
  EXPECT_EQ(MouseState().cx, 321);
  EXPECT_EQ(MouseState().dx, 123);
}

TEST_F(MouseTest, OneClickIsReportedOnceWithItsPosition) {
  machine().host().At(0, Move{90, 100});
  machine().host().At(0, Button{MouseButton::kLeft, true});
  machine().host().At(0, Button{MouseButton::kLeft, false});
  machine().host().At(0, Move{200, 300});
  PressInfo first{}, second{};
  Run([&] {
    GetButtonPress(0, first);
    // Asking for the presses also clears the driver's count for that button, so this second call
    // must find 0.
    GetButtonPress(0, second);
  });
  // The status tells which buttons are down now, and the left one is already up again; the count
  // and position still tell of the press at (90, 100), not of the later move to (200, 300).
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(first.x, 90);
  EXPECT_EQ(first.y, 100);
  EXPECT_EQ(second.count, 0);
}

TEST_F(MouseTest, GetButtonPressAsksForTheGivenButton) {
  machine().host().At(0, Button{MouseButton::kMiddle, true});
  PressInfo left{}, middle{};
  Run([&] {
    GetButtonPress(0, left);
    GetButtonPress(2, middle);
  });
  // The status covers all the buttons whichever one is asked about, so the middle button shows as
  // bit 2 even in the answer for the left.
  EXPECT_EQ(left.status, 0b100);
  EXPECT_EQ(left.count, 0);
  EXPECT_EQ(middle.count, 1);
  EXPECT_EQ(MouseState().ax, 0b100);
  EXPECT_EQ(MouseState().bx, 1);
}

TEST_F(MouseTest, OperationsLoadOnlyTheirInputRegisters) {
  // Show and hide leave BX, CX and DX as the previous call returned them.
  machine().host().At(0, Move{5, 6});
  machine().host().At(0, Button{MouseButton::kLeft, true});
  Run([&] {
    std::int16_t x = 0, y = 0;
    GetMousePos(x, y);
    ShowMouse();
  });
  // AX holds the show function's own number, while BX, CX and DX still hold the answer of
  // GetMousePos.
  EXPECT_EQ(MouseState().ax, 1);
  EXPECT_EQ(MouseState().bx, 0b001);
  EXPECT_EQ(MouseState().cx, 5);
  EXPECT_EQ(MouseState().dx, 6);
}

TEST_F(MouseTest, DriverFunctionsGoToTheDeviceLogInCallOrder) {
  machine().machine().log().Enable();
  Run([&] {
    ShowMouse();
    HideMouse();
    PressInfo info{};
    GetButtonPress(0, info);
    // MouseInRect reads the pointer through function 3, which is why the log ends with ax=0003.
    MouseInRect(0, 0, 1, 1);
  });
  EXPECT_EQ(machine().machine().log().Entries(),
            (std::vector<std::string>{"int33 ax=0001", "int33 ax=0002", "int33 ax=0005",
                                      "int33 ax=0003"}));
}

struct RectCase {
  int pointer_x, pointer_y;
  std::int16_t x1, y1, x2, y2;
  bool inside;
};

void PrintTo(const RectCase& c, std::ostream* out) {
  *out << "pointer (" << c.pointer_x << ',' << c.pointer_y << ") rect (" << c.x1 << ',' << c.y1
       << ")-(" << c.x2 << ',' << c.y2 << ')';
}

class MouseInRectTest : public MouseTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(MouseInRectTest, BothCornersAreInside) {
  const RectCase& c = GetParam();
  machine().host().At(0, Move{c.pointer_x, c.pointer_y});
  // Starts as the wrong answer, so a run that never assigns it fails the test.
  bool inside = !c.inside;
  Run([&] { inside = MouseInRect(c.x1, c.y1, c.x2, c.y2); });
  EXPECT_EQ(inside, c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, MouseInRectTest,
    ::testing::Values(
        // A rectangle of one pixel holds exactly that pixel.
        RectCase{240, 80, 240, 80, 240, 80, true}, RectCase{241, 80, 240, 80, 240, 80, false},
        RectCase{240, 81, 240, 80, 240, 80, false}, RectCase{239, 80, 240, 80, 240, 80, false},
        RectCase{240, 79, 240, 80, 240, 80, false},
        // Two rectangles sharing an edge both hold the points on it.
        RectCase{90, 100, 30, 80, 90, 140, true}, RectCase{90, 100, 90, 80, 150, 140, true},
        RectCase{30, 80, 30, 80, 90, 140, true}, RectCase{90, 140, 30, 80, 90, 140, true},
        RectCase{91, 100, 30, 80, 90, 140, false},
        // Corners given the wrong way round hold nothing.
        RectCase{100, 100, 150, 80, 50, 140, false}, RectCase{100, 100, 50, 140, 150, 80, false},
        // Bounds off the screen compare as signed numbers.
        RectCase{0, 0, -10, -10, 10, 10, true}, RectCase{639, 479, 600, 400, 32767, 32767, true}));

TEST_F(MouseTest, MouseInRectUsesThePointerNowNotThePress) {
  machine().host().At(0, Move{10, 10});
  machine().host().At(0, Button{MouseButton::kLeft, true});
  machine().host().At(0, Move{500, 400});
  PressInfo info{};
  // Both start opposite to what is expected, so neither check can pass unless the run sets them.
  bool at_press = true, at_pointer = false;
  Run([&] {
    GetButtonPress(0, info);
    at_press = MouseInRect(0, 0, 20, 20);
    at_pointer = MouseInRect(490, 390, 510, 410);
  });
  EXPECT_EQ(info.x, 10);
  EXPECT_FALSE(at_press);
  EXPECT_TRUE(at_pointer);
}

}  // namespace
}  // namespace mouse
