// The times a search shows: when it started and when it ended, read from the clock on either
// side of it. The headless clock stands still while the game computes, so the host here lets
// time pass while the search runs: its first console write, the searched board's, takes seven
// seconds.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "hosts/headless/forwarding_host.h"
#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "platform/program.h"
#include "platform/run.h"
#include "tests/scripts/screen_checks.h"
#include "tests/scripts/script_run.h"

namespace scripts_test {
namespace {

constexpr std::uint32_t kSearchMs = 7'000;

class SlowFirstWrite final : public hosts::headless::ForwardingHost {
 public:
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    if (!written_) script().set_time_of_day(script().MillisecondsSinceMidnight() + kSearchMs);
    written_ = true;
    return ForwardingHost::WriteConsole(stream, bytes);
  }

 private:
  bool written_ = false;
};

TEST(SearchTimeTest, TheFinishTimeIsReadWhenTheSearchHasEnded) {
  SlowFirstWrite host;
  platform::Run run(host);
  run.machine().files().set_directory(GameDirectory());
  const std::filesystem::path shot_path = ScreenshotDirectory() / "solved.png";
  host.script().set_time_of_day((14 * 60 + 5) * 60'000 + 9'000);  // 14:05:09
  // The goal's last two cells exchanged, then a search: one move, one board printed.
  host.script().At(0, hosts::headless::Move{450, 230});
  host.script().At(0, hosts::headless::Button{pc::MouseButton::kLeft, true});
  host.script().At(0, hosts::headless::Button{pc::MouseButton::kLeft, false});
  host.script().At(100, hosts::headless::Move{300, 125});
  host.script().At(100, hosts::headless::Button{pc::MouseButton::kLeft, true});
  host.script().At(100, hosts::headless::Button{pc::MouseButton::kLeft, false});
  host.script().At(200, hosts::headless::Screenshot{shot_path});
  host.script().At(300, hosts::headless::Wait{});
  platform::RunProgram(run, app::MainLoop);

  const pc::RgbImage shot = ReadScreenshot(shot_path);
  ASSERT_EQ(host.script().output(), PrintedBoard({{1, 2, 3, 4, 5, 6, 7, 8, 0}}));
  EXPECT_TRUE(ShowsStatus(shot, StatusRow::kStepCount, "1"));
  EXPECT_TRUE(ShowsStatus(shot, StatusRow::kStartTime, "5 : 9"));
  EXPECT_TRUE(ShowsStatus(shot, StatusRow::kFinishTime, "5 : 16"));
}

}  // namespace
}  // namespace scripts_test
