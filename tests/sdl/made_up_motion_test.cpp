#include "hosts/sdl/private/made_up_motion.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace hosts::sdl {
namespace {

// A window whose window system answers where the cursor stands as the test says, or not at all.
class AskedWindow final : public GameWindow {
 public:
  void Present(const pc::RgbImage& /*image*/, picture::Area /*area*/) override {}
  picture::DisplayPoint ToDisplay(int window_x, int window_y) const override {
    return {window_x, window_y};
  }
  void Relayout() override {}
  void ToggleFullscreen() override {}
  void ToggleScaling() override {}
  void Hide() override {}
  std::chrono::nanoseconds refresh_interval() const override { return {}; }
  std::optional<CursorPlace> Cursor() const override { return cursor; }

  std::optional<CursorPlace> cursor;
};

// One motion the window reports, where the window system then says the cursor stands (if it
// says), and where the game's pointer is to go (nothing: the motion is made up).
struct Motion {
  SDL_Point reported;
  std::optional<CursorPlace> asked;
  std::optional<SDL_Point> players;
};

struct MotionCase {
  const char* name;
  std::vector<Motion> motions;
};

void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }

constexpr SDL_Point kOnScreen{661, 440};
constexpr SDL_Point kInWindow{500, 300};

class MadeUpMotionTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(MadeUpMotionTest, OnlyThePlayersMotionMovesThePointer) {
  AskedWindow window;
  MadeUpMotionFilter filter(window);
  for (const Motion& motion : GetParam().motions) {
    window.cursor = motion.asked;
    const std::optional<SDL_Point> cursor =
        filter.PlayersCursor(motion.reported.x, motion.reported.y);
    ASSERT_EQ(cursor.has_value(), motion.players.has_value());
    if (cursor) {
      EXPECT_EQ(cursor->x, motion.players->x);
      EXPECT_EQ(cursor->y, motion.players->y);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MadeUpMotionTest,
    ::testing::Values(
        MotionCase{"AMoveOnTheScreenAndInTheWindow",
                   {{kInWindow, CursorPlace{kOnScreen, kInWindow}, kInWindow},
                    {{510, 300}, CursorPlace{{671, 440}, {510, 300}}, SDL_Point{510, 300}}}},
        // Full screen: the window now at 0, 0; SDL puts the cursor at its last window point.
        MotionCase{"SdlKeepsTheWindowPoint",
                   {{kInWindow, CursorPlace{kOnScreen, kInWindow}, kInWindow},
                    {kInWindow, CursorPlace{kInWindow, kInWindow}, std::nullopt}}},
        // The window moved or grew under the cursor, which lies over another point of it now.
        MotionCase{"TheCursorStaysOnTheScreen",
                   {{kInWindow, CursorPlace{kOnScreen, kInWindow}, kInWindow},
                    {{661, 440}, CursorPlace{kOnScreen, {661, 440}}, std::nullopt}}},
        // A report made before the window's latest change: where the cursor is now counts.
        MotionCase{"AnOldReportTakesTheCursorAsItIsNow",
                   {{kInWindow, CursorPlace{kOnScreen, kInWindow}, kInWindow},
                    {{520, 310}, CursorPlace{{700, 500}, {700, 500}}, SDL_Point{700, 500}}}},
        // Off X: only the window point of the report tells.
        MotionCase{"WithoutAnAnswerTheReportsWindowPoint",
                   {{kInWindow, std::nullopt, kInWindow},
                    {kInWindow, std::nullopt, std::nullopt},
                    {{501, 300}, std::nullopt, SDL_Point{501, 300}}}}),
    [](const ::testing::TestParamInfo<MotionCase>& c) { return c.param.name; });

}  // namespace
}  // namespace hosts::sdl
