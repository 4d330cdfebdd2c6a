#include "hosts/keyboard_mouse/game_targets.h"

#include <algorithm>
#include <cstdint>

#include "app/boards.h"
#include "app/buttons.h"
#include "pc/vga.h"
#include "solver/moves.h"

namespace hosts::keyboard_mouse {
namespace {

TargetRect Target(const app::Rect& rect) { return {rect.x1, rect.y1, rect.x2, rect.y2}; }

// Where the pointer both lights a button up and clicks it: its click rectangle, where it is
// also inside the start and kept rectangles. The buttons' rectangles differ (Step's click
// rectangle lies mostly above its highlight's), and the keys aim at the middle of a target.
TargetRect ButtonTarget(const app::Button& button) {
  const app::Rect& click = button.click;
  const app::Rect& start = button.start;
  const app::Rect& kept = button.kept;
  return {std::max({click.x1, start.x1, kept.x1}), std::max({click.y1, start.y1, kept.y1}),
          std::min({click.x2, start.x2, kept.x2}), std::min({click.y2, start.y2, kept.y2})};
}

}  // namespace

Layout GameLayout() {
  Layout layout;
  for (const std::int16_t left : {app::kPlayBoardLeft, app::kGoalBoardLeft}) {
    for (std::uint8_t cell = 1; cell <= 9; ++cell)
      layout.targets.push_back(Target(app::CellRect(left, cell)));
  }
  for (const app::Button& button : app::kButtons) layout.targets.push_back(ButtonTarget(button));
  layout.targets.push_back(Target(app::kCloseBox));
  // The main screen's mode; the victory screen has a mode of its own.
  layout.screen_mode = pc::VideoMode::kPlanar640x480;
  layout.first_place = [] {
    const std::uint8_t blank = solver::FindBlankOrNoCell(app::State().PlayBoard);
    // The program never makes a board without a blank; should one come, the middle cell.
    constexpr std::uint8_t kMiddleCell = 5;
    return Middle(
        Target(app::CellRect(app::kPlayBoardLeft, blank == solver::kNoCell ? kMiddleCell : blank)));
  };
  return layout;
}

}  // namespace hosts::keyboard_mouse
