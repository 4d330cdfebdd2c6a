#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/headless/headless_machine.h"
#include "platform/run.h"
#include "tests/app/test_pictures.h"

namespace app_test {

// Of the device log's entries, the files the machine opened and the pointer shown or hidden, in
// order: "open 0.bmp", "hide", "show".
std::vector<std::string> DrawingLog(const std::vector<std::string>& entries);

// A fresh headless PC for each test, with the program's globals as at start, its device log on
// and a scratch picture directory as the current directory. Its run is current for the whole
// test, so the test reads and sets the program's globals between runs.
class GameMachineTest : public ::testing::Test {
 protected:
  GameMachineTest();

  // Runs `body` as the program, after entering the graphics mode.
  void RunInGraphicsMode(const std::function<void()>& body);

  // The device log's entries that start with `prefix` ("open ", "int33 "), in order.
  std::vector<std::string> LogEntries(std::string_view prefix);
  std::vector<std::string> DrawingLog() {
    return app_test::DrawingLog(pc_.machine().log().Entries());
  }

  // The colour index on the screen at (x, y).
  int ColorAt(int x, int y) { return pc_.machine().vga().Pixel(x, y) & 0x0F; }

  PictureDirectory pictures_;
  hosts::headless::HeadlessMachine pc_;
  platform::CurrentRunScope current_{pc_.run()};
};

}  // namespace app_test
