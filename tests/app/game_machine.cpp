/*
 * Runs test code as the program on the headless machine, in graphics mode, and turns the machine's
 * device log into the short drawing entries that tests compare.
 */
#include "tests/app/game_machine.h"

#include "app/main_screen.h"

namespace app_test {

GameMachineTest::GameMachineTest() {
  pc_.machine().files().set_directory(pictures_.path());
  pc_.machine().log().Enable();
}

void GameMachineTest::RunInGraphicsMode(const std::function<void()>& body) {
  const hosts::headless::RunResult result = pc_.Run([&] {
    app::InitGraphics();
    body();
  });
  // A fatal failure here leaves only this function; the calling test goes on.
  ASSERT_EQ(result.exit_code, 0) << result.error;
}

std::vector<std::string> GameMachineTest::LogEntries(std::string_view prefix) {
  std::vector<std::string> entries;
  for (const std::string& entry : pc_.machine().log().Entries()) {
    if (entry.starts_with(prefix)) entries.push_back(entry);
  }
  return entries;
}

std::vector<std::string> DrawingLog(const std::vector<std::string>& entries) {
  std::vector<std::string> drawing;
  for (const std::string& entry : entries) {
    if (entry.starts_with("open ")) drawing.push_back(entry);
    // Mouse function 1 shows the pointer and 2 hides it.
    if (entry == "int33 ax=0001") drawing.push_back("show");
    if (entry == "int33 ax=0002") drawing.push_back("hide");
  }
  return drawing;
}

}  // namespace app_test
