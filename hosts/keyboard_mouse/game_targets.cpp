#include "hosts/keyboard_mouse/game_targets.h"

#include <cstdint>

#include "app/boards.h"
#include "app/buttons.h"
#include "pc/vga.h"
#include "solver/moves.h"

namespace hosts::game_targets {
namespace {

using keyboard_mouse::TargetRect;

TargetRect Target(const app::Rect& rect) { return {rect.x1, rect.y1, rect.x2, rect.y2}; }

}  // namespace

keyboard_mouse::Layout GameLayout() {
  keyboard_mouse::Layout layout;
  for (const std::int16_t left : {app::kPlayBoardLeft, app::kGoalBoardLeft}) {
    for (std::uint8_t cell = 1; cell <= 9; ++cell)
      layout.targets.push_back(Target(app::CellRect(left, cell)));
  }
  for (const app::Button& button : app::kButtons) layout.targets.push_back(Target(button.click));
  layout.targets.push_back(Target(app::kCloseBox));
  // The main screen's mode; the victory screen has a mode of its own.
  layout.screen_mode = pc::VideoMode::kPlanar640x480;
  layout.first_place = [] {
    const std::uint8_t blank = solver::FindBlankOrNoCell(app::State().PlayBoard);
    // The program never makes a board without a blank; should one come, the middle cell.
    constexpr std::uint8_t kMiddleCell = 5;
    return keyboard_mouse::Middle(
        Target(app::CellRect(app::kPlayBoardLeft, blank == solver::kNoCell ? kMiddleCell : blank)));
  };
  return layout;
}

}  // namespace hosts::game_targets
