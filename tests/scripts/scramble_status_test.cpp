// What a scramble leaves in the status area, whatever was shown there before: the status
// picture cleared, the final picture's place and the three status rows cleared, and the time the
// pointer entered the scramble button as the start time.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graph.h"
#include "tests/app/test_pictures.h"
#include "tests/scripts/screen_checks.h"
#include "tests/scripts/script_run.h"

namespace scripts_test {
namespace {

struct Before {
  const char* name;
  std::string script;  // what the user did before the scramble

  friend void PrintTo(const Before& before, std::ostream* out) { *out << before.name; }
};

// The pointer enters the scramble button at 11:12:13 and clicks it a little later.
const std::string kEnter = "time 11:12:13\nmove 300 95\nwait 100\n";
const std::string kStartTime = "12 : 13";
const std::string kClick = "click\nwait 100\nscreenshot shuffled.png\n";

// The game's pictures, but for a status picture that shows where it is drawn: the painted one
// has the grey of the window under it.
class PicturesWithAWhiteBlank {
 public:
  PicturesWithAWhiteBlank() {
    for (const auto& file : std::filesystem::directory_iterator(GameDirectory())) {
      if (file.path().filename() != kBlank) {
        std::filesystem::create_symlink(file.path(), pictures_.path() / file.path().filename());
      }
    }
    const Size size = PictureSize(GameDirectory() / kBlank);
    pictures_.AddSolidPicture(kBlank, size.width, size.height, 15);
  }

  const std::filesystem::path& path() const { return pictures_.path(); }

  static constexpr const char* kBlank = "blank .bmp";

 private:
  app_test::PictureDirectory pictures_;
};

class ScrambleStatusTest : public ::testing::TestWithParam<Before> {};

TEST_P(ScrambleStatusTest, LeavesTheStatusAreaClearedButForTheStartTime) {
  const PicturesWithAWhiteBlank pictures;
  const std::string before_click = GetParam().script + kEnter;
  const ScriptRun run = RunScriptText(before_click + kClick, pictures.path());
  const pc::RgbImage shot = ReadScreenshot(run.screenshots / "shuffled.png");

  EXPECT_TRUE(SameArea(shot,
                       RenderPicture(pictures.path(), PicturesWithAWhiteBlank::kBlank, 250, 240),
                       250, 240, PictureSize(pictures.path() / PicturesWithAWhiteBlank::kBlank)))
      << "the status picture";
  // Black but for the start time: the status rows (180, 307)-(280, 375) and the final picture's
  // place (250, 400)-(350, 440).
  const pc::RgbImage cleared = RenderOnFreshScreen(pictures.path(), [] {
    platform::SetColor(15);
    platform::OutTextXY(180, 332, kStartTime);
  });
  EXPECT_TRUE(SameArea(shot, cleared, 180, 307, {101, 69})) << "the status rows";
  EXPECT_TRUE(SameArea(shot, cleared, 250, 400, {101, 41})) << "the final picture's place";

  // The status picture is the first thing the click draws, by its own name.
  const std::vector<std::string> drawn = DrawingLogFrom(run, ScriptEnd(before_click));
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front(), "open blank .bmp");
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheGameShowedItsResults, ScrambleStatusTest,
    ::testing::Values(
        // The move count and both times of the search shown.
        Before{"Search", "time 10:00:00\nclick 450 230\nwait 100\nclick 300 125\nwait 100\n"},
        // The goal reached at start by a click that moves nothing, the victory picture left with
        // a key: a fresh main screen, its status area never drawn.
        Before{"HandGoal", "click 60 110\nwait 5000\nkey 13\nwait 100\n"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace scripts_test
