/*
 * Paints the main screen from scratch, both at program start and again after the victory screen,
 * in an order where later drawing covers earlier drawing. The frame comes from outlines that bound
 * flood fills, with pictures and shading laid over them. The grids then take the drawing colour
 * the frame leaves set, and the boards are reset before their tiles are drawn from the shared
 * program state.
 */
#include "app/main_screen.h"

#include <cstdint>

#include "app/boards.h"
#include "app/buttons.h"
#include "app/status.h"
#include "mouse/mouse.h"
#include "platform/graph.h"

namespace app {
namespace {

constexpr std::uint16_t kBlack = 0;
constexpr std::uint16_t kBlue = 1;
constexpr std::uint16_t kLightGrey = 7;
constexpr std::uint16_t kDarkGrey = 8;
constexpr std::uint16_t kWhite = 15;

// The window: black backdrop, a title bar with its close box, and the light grey body with a
// raised edge: white outlines with dark grey shading along the top.
void DrawFrame() {
  DrawPicture(kBackdrop);
  platform::SetFillStyle(platform::kSolidFill, kBlack);
  platform::FloodFill(100, 100, kBlue);

  platform::SetColor(kWhite);
  platform::Rectangle(10, 38, 550, 58);
  platform::Rectangle(9, 38, 551, 58);
  // This box's left side at x 530 also stops the title bar's fill, which starts at (100, 40).
  platform::Rectangle(530, 38, 551, 58);
  platform::SetFillStyle(platform::kSolidFill, kLightGrey);
  platform::FloodFill(100, 40, kWhite);
  DrawPicture(kTitleBar);
  DrawPicture(kCloseBoxPicture);
  // Shading waits until the fill is done: the fill stops only at white, so a dark grey top edge
  // would let it spill out.
  platform::SetColor(kDarkGrey);
  platform::Line(10, 38, 551, 38);
  platform::Line(11, 39, 551, 39);
  platform::Line(551, 60, 551, 281);

  platform::SetColor(kWhite);
  platform::Rectangle(10, 60, 550, 280);
  platform::Rectangle(9, 59, 551, 281);
  platform::SetFillStyle(platform::kSolidFill, kLightGrey);
  platform::FloodFill(100, 100, kWhite);
  platform::SetColor(kDarkGrey);
  platform::Line(11, 60, 549, 60);
  platform::Line(10, 59, 550, 59);
  // White must stay the current colour on return, because DrawGrid sets none.
  platform::SetColor(kWhite);
  platform::Line(551, 38, 551, 281);
  platform::Line(550, 39, 550, 280);
}

// The outline and the inner lines of a board's 3x3 grid, in the current colour.
void DrawGrid(std::int16_t left) {
  const auto right = static_cast<std::int16_t>(left + 3 * kCellSize);
  const auto bottom = static_cast<std::int16_t>(kBoardTop + 3 * kCellSize);
  platform::Rectangle(left, kBoardTop, right, bottom);
  // Outlining the middle column and middle row gives all four inner lines: for left 30, x 90 and
  // 150, y 140 and 200.
  platform::Rectangle(static_cast<std::int16_t>(left + kCellSize), kBoardTop,
                      static_cast<std::int16_t>(left + 2 * kCellSize), bottom);
  platform::Rectangle(left, static_cast<std::int16_t>(kBoardTop + kCellSize), right,
                      static_cast<std::int16_t>(kBoardTop + 2 * kCellSize));
}

void DrawButtonsAndLabels() {
  for (const Button& button : kButtons) {
    DrawPicture(button.normal, button.picture);
  }
  DrawPicture(kStepsLabel);
  DrawPicture(kStartLabel);
  DrawPicture(kFinishLabel);
  DrawPicture(kCopyright);
  DrawPicture(kProgramName);
}

}  // namespace

void InitGraphics() {
  std::int16_t driver = platform::kVgaDriver;
  std::int16_t mode = platform::kVgaHiMode;
  platform::InitGraph(driver, mode, "");
}

void DrawMainScreen() {
  InitGraphics();
  DrawFrame();
  DrawGrid(kPlayBoardLeft);  // still in white
  DrawGrid(kGoalBoardLeft);
  ResetBoards();
  DrawPicture(kWordmark);
  DrawButtonsAndLabels();
  // All buttons now stand at their normal places; a leftover id would make StartHighlight skip
  // drawing that button's highlight.
  State().HoverButton = kNoButton;
  DrawBoard(kPlayBoardLeft, State().PlayBoard);
  DrawBoard(kGoalBoardLeft, State().GoalBoard);
  mouse::ShowMouse();
}

}  // namespace app
