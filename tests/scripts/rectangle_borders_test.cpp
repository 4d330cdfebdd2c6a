// Every rectangle the main loop tests, tried at the middle of each of its four borders and one
// pixel outside each, as one table: what a press there does, or, for the rectangles that keep
// and start a button's highlight, what the pointer resting there leaves on the buttons.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "tests/scripts/screen_checks.h"
#include "tests/scripts/script_run.h"

namespace scripts_test {
namespace {

struct Point {
  int x;
  int y;
};

std::string At(Point point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

// Where a press acts without doubt: the middle of a button, a cell or the close box.
struct Target {
  std::string name;
  std::optional<Point> middle;  // none for a press that must do nothing
};

const Target kNothing{"nothing", std::nullopt};
const Target kCloseBox{"the close box", Point{540, 48}};

Target Button(int id) { return {"button " + std::to_string(id), Point{285, 95 + 30 * (id - 1)}}; }

Target Cell(std::string_view board, int left, int cell) {
  return {std::string(board) + " cell " + std::to_string(cell),
          Point{left + 30 + 60 * ((cell - 1) % 3), 110 + 60 * ((cell - 1) / 3)}};
}
Target PlayCell(int cell) { return Cell("play board", 30, cell); }
Target GoalCell(int cell) { return Cell("goal board", 360, cell); }

// A press there does what a press at the middle of `target` does.
struct Acts {
  Target target;
};
// The pointer resting there leaves the four buttons so, one character a button: 'H' highlighted
// and not drawn since the pointer came, 'h' highlighted since, 'n' its normal picture drawn
// again since, '.' normal and not drawn since.
struct Shows {
  std::string buttons;
};
using Outcome = std::variant<Acts, Shows>;

struct RectangleCase {
  std::string name;    // names the tests
  std::string setup;   // what the user does before the pointer goes to the border
  int x1, y1, x2, y2;  // both ends included
  // At the middle of the top, bottom, left and right border: on it, and one pixel outside.
  std::array<Outcome, 4> on;
  std::array<Outcome, 4> outside;

  friend void PrintTo(const RectangleCase& rectangle, std::ostream* out) { *out << rectangle.name; }
};

std::string ClickAt(const Target& target) { return "click " + At(*target.middle) + "\nwait 100\n"; }

// The goal board two moves from the play board, and a search done: the two solution buttons
// then do different things.
const std::string kSolved = ClickAt(GoalCell(8)) + ClickAt(GoalCell(7)) + ClickAt(Button(2));

// Clicks that take the blank of a board from cell 9 next to `cell`, through cells 8 and 5, so
// that the cell's tile can slide, the board never comes back to where it started, and a press
// on any other cell does something else or nothing.
std::string BlankNextTo(Target (*board_cell)(int), int cell) {
  constexpr int kLastStepFromFive[10] = {0, 2, 0, 2, 0, 4, 0, 4, 0, 6};  // 0: none needed
  std::string clicks = ClickAt(board_cell(8)) + ClickAt(board_cell(5));
  if (kLastStepFromFive[cell] != 0) clicks += ClickAt(board_cell(kLastStepFromFive[cell]));
  return clicks;
}

// The pointer resting on a button's start rectangle, highlighted; or resting where it starts.
std::string Entered(Point point) { return "move " + At(point) + "\nwait 100\n"; }
const std::string kResting = "wait 100\n";

std::array<Outcome, 4> AllDo(const Target& target) {
  return {Acts{target}, Acts{target}, Acts{target}, Acts{target}};
}
std::array<Outcome, 4> AllShow(const std::string& buttons) {
  return {Shows{buttons}, Shows{buttons}, Shows{buttons}, Shows{buttons}};
}

// Where a press at the middle of each border of a cell goes, top, bottom, left and right, on
// it and one pixel outside: the cell it acts on, 0 for none. The same on both boards. A point on
// a grid line goes to the lower-numbered of the two cells that share it.
struct CellBorders {
  int cell;
  std::array<int, 4> on;
  std::array<int, 4> outside;
};
constexpr std::array<CellBorders, 9> kCellBorders = {{
    {1, {1, 1, 1, 1}, {0, 4, 0, 2}},
    {2, {2, 2, 1, 2}, {0, 5, 1, 3}},
    {3, {3, 3, 2, 3}, {0, 6, 2, 0}},
    {4, {1, 4, 4, 4}, {1, 7, 0, 5}},
    {5, {2, 5, 4, 5}, {2, 8, 4, 6}},
    {6, {3, 6, 5, 6}, {3, 9, 5, 0}},
    {7, {4, 7, 7, 7}, {4, 0, 0, 8}},
    {8, {5, 8, 7, 8}, {5, 0, 7, 9}},
    {9, {6, 9, 8, 9}, {6, 0, 8, 0}},
}};

// The cases of the nine cells of the board whose left edge is `left`.
void AddCellCases(std::string_view board, int left, Target (*board_cell)(int),
                  std::vector<RectangleCase>& cases) {
  const auto acts = [&](const std::array<int, 4>& cells) {
    std::array<Outcome, 4> outcomes;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      outcomes[i] = Acts{cells[i] == 0 ? kNothing : board_cell(cells[i])};
    }
    return outcomes;
  };
  for (const auto& [cell, on, outside] : kCellBorders) {
    const int x1 = left + 60 * ((cell - 1) % 3);
    const int y1 = 80 + 60 * ((cell - 1) / 3);
    cases.push_back({std::string(board) + "Cell" + std::to_string(cell),
                     BlankNextTo(board_cell, cell), x1, y1, x1 + 60, y1 + 60, acts(on),
                     acts(outside)});
  }
}

std::vector<RectangleCase> Table() {
  std::vector<RectangleCase> cases = {
      {"CloseBox", kSolved, 530, 38, 551, 58, AllDo(kCloseBox), AllDo(kNothing)},

      {"Button1Click", kSolved, 241, 81, 329, 109, AllDo(Button(1)), AllDo(kNothing)},
      {"Button2Click", kSolved, 241, 111, 329, 139, AllDo(Button(2)), AllDo(kNothing)},
      {"Button3Click", kSolved, 241, 141, 329, 169, AllDo(Button(3)), AllDo(kNothing)},
      {"Button4Click", kSolved, 241, 171, 329, 199, AllDo(Button(4)), AllDo(kNothing)},

      // Buttons 2 and 3 start their highlight above their kept rectangle: a pointer resting
      // there has the normal picture drawn again at every poll.
      {"Button1Start", kResting, 241, 81, 329, 109, AllShow("h..."), AllShow("....")},
      {"Button2Start",
       kResting,
       241,
       111,
       329,
       139,
       {Shows{".n.."}, Shows{".h.."}, Shows{".h.."}, Shows{".h.."}},
       AllShow("....")},
      {"Button3Start",
       kResting,
       241,
       141,
       329,
       169,
       {Shows{"..n."}, Shows{"..h."}, Shows{"..h."}, Shows{"..h."}},
       AllShow("....")},
      {"Button4Start", kResting, 241, 186, 329, 217, AllShow("...h"), AllShow("....")},

      // The bottom of button 2's kept rectangle lies in button 3's start rectangle, above
      // button 3's kept rectangle: button 3 is highlighted for one poll and drawn normal again.
      {"Button1Kept", Entered({285, 95}), 241, 81, 329, 109, AllShow("H..."), AllShow("n...")},
      {"Button2Kept",
       Entered({285, 125}),
       241,
       116,
       329,
       149,
       {Shows{".H.."}, Shows{".Hn."}, Shows{".H.."}, Shows{".H.."}},
       {Shows{".n.."}, Shows{".nn."}, Shows{".n.."}, Shows{".n.."}}},
      {"Button3Kept", Entered({285, 160}), 241, 151, 329, 184, AllShow("..H."), AllShow("..n.")},
      {"Button4Kept", Entered({285, 201}), 241, 186, 329, 217, AllShow("...H"), AllShow("...n")},
  };
  AddCellCases("Play", 30, PlayCell, cases);
  AddCellCases("Goal", 360, GoalCell, cases);
  return cases;
}

enum Border { kTop, kBottom, kLeft, kRight };
constexpr std::array<std::string_view, 4> kBorderNames = {"Top", "Bottom", "Left", "Right"};

// The middle of `border`, or the point one pixel outside it.
Point BorderPoint(const RectangleCase& rectangle, Border border, bool outside) {
  const int x = (rectangle.x1 + rectangle.x2) / 2;
  const int y = (rectangle.y1 + rectangle.y2) / 2;
  const int out = outside ? 1 : 0;
  switch (border) {
    case kTop:
      return {x, rectangle.y1 - out};
    case kBottom:
      return {x, rectangle.y2 + out};
    case kLeft:
      return {rectangle.x1 - out, y};
    case kRight:
      return {rectangle.x2 + out, y};
  }
  return {x, y};
}

const std::string kAfterwards = "wait 1000\nscreenshot after.png\n";

// The screen beside the buttons' column, where highlights differ with the pointer's place.
::testing::AssertionResult SameBesideTheButtons(const pc::RgbImage& shot,
                                                const pc::RgbImage& reference) {
  for (const auto& [x, y, width, height] :
       {std::array{0, 0, 640, 80}, std::array{0, 219, 640, 261}, std::array{0, 80, 240, 139},
        std::array{332, 80, 308, 139}}) {
    const ::testing::AssertionResult same = SameArea(shot, reference, x, y, {width, height});
    if (!same) return same;
  }
  return ::testing::AssertionSuccess();
}

// What a user sees of one run: how it ended, what it printed, the boards, and the screen while
// the game still ran.
struct Seen {
  ScriptRun run;
  std::optional<pc::RgbImage> screen;
};

Seen RunAndLook(const std::string& script) {
  Seen seen{RunScriptText(script), std::nullopt};
  if (seen.run.result.script_ended)
    seen.screen = ReadScreenshot(seen.run.screenshots / "after.png");
  return seen;
}

void ExpectPressActsOn(const RectangleCase& rectangle, Point point, const Target& target) {
  SCOPED_TRACE("a press at (" + At(point) + ") must act as one on " + target.name);
  const Seen pressed = RunAndLook(rectangle.setup + "click " + At(point) + "\n" + kAfterwards);
  const std::string reference_press =
      target.middle ? "click " + At(*target.middle) : "move " + At(point);
  const Seen reference = RunAndLook(rectangle.setup + reference_press + "\n" + kAfterwards);

  EXPECT_EQ(pressed.run.result.exit_code, reference.run.result.exit_code);
  EXPECT_EQ(pressed.run.result.script_ended, reference.run.result.script_ended);
  EXPECT_EQ(pressed.run.result.output, reference.run.result.output);
  EXPECT_EQ(pressed.run.play_board, reference.run.play_board);
  EXPECT_EQ(pressed.run.goal_board, reference.run.goal_board);
  EXPECT_EQ(pressed.run.solution_held, reference.run.solution_held);
  ASSERT_EQ(pressed.screen.has_value(), reference.screen.has_value());
  if (pressed.screen) {
    EXPECT_TRUE(SameBesideTheButtons(*pressed.screen, *reference.screen));
  }
}

void ExpectButtonsShown(const RectangleCase& rectangle, Point point, const std::string& expected) {
  const ScriptRun run = RunScriptText(rectangle.setup + "move " + At(point) + "\n" + kAfterwards);
  const pc::RgbImage shot = ReadScreenshot(run.screenshots / "after.png");
  const std::vector<std::string> drawn = DrawingLogFrom(run, ScriptEnd(rectangle.setup));
  constexpr std::array<std::string_view, 4> kPictures = {"input.bmp", "solusi.bmp", "simulasi.bmp",
                                                         "next.bmp"};
  std::string shown;
  for (int button = 0; button < 4; ++button) {
    const std::string picture(kPictures[static_cast<std::size_t>(button)]);
    const bool redrawn = std::find(drawn.begin(), drawn.end(), "open " + picture) != drawn.end();
    const int y = 80 + 35 * button;
    if (ShowsPicture(shot, picture, 241, y + 1)) {
      shown += redrawn ? 'h' : 'H';
    } else if (ShowsPicture(shot, picture, 240, y)) {
      shown += redrawn ? 'n' : '.';
    } else {
      shown += '?';
    }
  }
  EXPECT_EQ(shown, expected) << "with the pointer resting at (" << At(point) << ")";
}

using BorderCase = std::tuple<RectangleCase, Border, bool>;

class RectangleBorderTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(RectangleBorderTest, DoesWhatThePointerThereMustDo) {
  const auto& [rectangle, border, outside] = GetParam();
  const Point point = BorderPoint(rectangle, border, outside);
  const Outcome& outcome = (outside ? rectangle.outside : rectangle.on)[border];
  if (const auto* acts = std::get_if<Acts>(&outcome)) {
    ExpectPressActsOn(rectangle, point, acts->target);
  } else {
    ExpectButtonsShown(rectangle, point, std::get<Shows>(outcome).buttons);
  }
}

std::string CaseName(const ::testing::TestParamInfo<BorderCase>& case_info) {
  const auto& [rectangle, border, outside] = case_info.param;
  return rectangle.name + std::string(kBorderNames[border]) + (outside ? "Outside" : "On");
}

INSTANTIATE_TEST_SUITE_P(MainLoopRectangles, RectangleBorderTest,
                         ::testing::Combine(::testing::ValuesIn(Table()),
                                            ::testing::Values(kTop, kBottom, kLeft, kRight),
                                            ::testing::Bool()),
                         CaseName);

}  // namespace
}  // namespace scripts_test
