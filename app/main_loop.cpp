#include "app/main_loop.h"

#include "app/boards.h"
#include "app/buttons.h"
#include "app/main_screen.h"
#include "app/scramble.h"
#include "image/victory.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "solver/search.h"

namespace app {
namespace {

constexpr std::uint16_t kLeftButton = 0;
constexpr std::uint16_t kMoveDelayMs = 100;
constexpr std::uint16_t kGoalDelayMs = 4000;

bool PointerIn(const Rect& rect) { return mouse::MouseInRect(rect.x1, rect.y1, rect.x2, rect.y2); }

void DrawButtonAt(const Button& button, Point place) {
  mouse::HideMouse();
  DrawPicture(place, button.picture);
  mouse::ShowMouse();
}

void EndHighlight() {
  if (HoverButton < kScrambleButton || HoverButton > kNextButton) return;
  const Button& button = ButtonById(HoverButton);
  if (PointerIn(button.kept)) return;
  DrawButtonAt(button, button.normal);
  HoverButton = kNoButton;
}

void StartHighlight() {
  for (const Button& button : kButtons) {
    if (!PointerIn(button.start)) continue;
    HoverButton = button.id;
    if (button.id != PrevHoverButton) {
      mouse::HideMouse();
      if (button.id == kScrambleButton) EntryTime = ReadTimeOfDay();
      DrawPicture(button.highlight, button.picture);
      mouse::ShowMouse();
    }
    return;
  }
}

// Frees the solution's nodes (none when it is empty) and leaves nothing to play.
void DropSolution() {
  solver::FreePath(Solution);
  PlayCursor = nullptr;
}

void PlayNextMove() {
  SlideTile(PlayBoard, kPlayBoardLeft, PlayCursor->cell);
  platform::Delay(kMoveDelayMs);
  PlayCursor = PlayCursor->next;
}

void Scramble() {
  DrawPicture(kBlankStatusPicture);
  ClearArea(kFinalPictureArea);
  ClearArea(kStatusRows);
  DropSolution();
  DrawTimeText(kStartTimePlace, EntryTime);
  StepCount = 0;
  ScrambleBoard();
}

void Solve() {
  solver::FreePath(Solution);
  ClearArea(kStatusRows);
  DrawPicture(kSearchingPicture);
  SearchTime = ReadTimeOfDay();
  solver::SolvePuzzle(PlayBoard, GoalBoard, Solution, MoveCount);
  // The first node holds the start arrangement and is never played.
  PlayCursor = Solution.head != nullptr ? Solution.head->next : nullptr;
  DrawNumberText(kStepCountPlace, MoveCount);
  DrawTimeText(kStartTimePlace, SearchTime);
  SearchTime = ReadTimeOfDay();
  DrawTimeText(kFinishTimePlace, SearchTime);
  DrawPicture(kBlankStatusPicture);
}

void PlayWholeSolution() {
  while (PlayCursor != nullptr) PlayNextMove();
  DropSolution();
  DrawPicture(kBlankStatusPicture);
}

void PlayOneMove() {
  if (PlayCursor != nullptr) PlayNextMove();
  if (PlayCursor == nullptr) {
    DropSolution();
    DrawPicture(kBlankStatusPicture);
  }
}

void CelebrateGoal() {
  ClearArea(kStepCountRow);
  FinishTime = ReadTimeOfDay();
  // The row is not cleared first: a search's end time drawn there stays under this one.
  DrawTimeText(kFinishTimePlace, FinishTime);
  DrawPicture(kBlankStatusPicture);
  DrawNumberText(kStepCountPlace, StepCount);
  DrawPicture(kFinalPicture);
  platform::Delay(kGoalDelayMs);
  image::ShowVictoryScreen(kVictoryPicture.file_name, kVictoryPicture.place.x,
                           kVictoryPicture.place.y);
  DrawMainScreen();
}

void PlayCell(std::uint8_t cell) {
  SlideTile(PlayBoard, kPlayBoardLeft, cell);
  ++StepCount;  // whether or not a tile moved; wraps from 255 to 0
  ClearArea(kStepCountRow);
  DrawNumberText(kStepCountPlace, StepCount);
  if (PlayBoard == GoalBoard) CelebrateGoal();
}

void RunButtonAction(std::uint8_t id) {
  switch (id) {
    case kScrambleButton:
      Scramble();
      break;
    case kSolveButton:
      Solve();
      break;
    case kPlayAllButton:
      PlayWholeSolution();
      break;
    case kNextButton:
      PlayOneMove();
      break;
    default:
      break;
  }
}

// A point on a grid line shared by two cells goes to the lower-numbered cell.
void ClickCells() {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (PointerIn(CellRect(kPlayBoardLeft, cell))) {
      PlayCell(cell);
      return;
    }
    if (PointerIn(CellRect(kGoalBoardLeft, cell))) {
      SlideTile(GoalBoard, kGoalBoardLeft, cell);
      return;
    }
  }
}

}  // namespace

void Poll() {
  PrevHoverButton = HoverButton;
  mouse::GetButtonPress(kLeftButton, LeftPress);
  EndHighlight();
  StartHighlight();
  // Any number of presses since the previous poll is one click.
  if (LeftPress.count == 0) return;
  // Each button is a test of its own, the pointer read afresh: an action can run after another.
  for (const Button& button : kButtons) {
    if (PointerIn(button.click)) RunButtonAction(button.id);
  }
  ClickCells();
  if (PointerIn(kCloseBox)) {
    platform::CloseGraph();
    platform::Halt(0);
  }
}

void MainLoop() {
  DrawMainScreen();
  while (true) Poll();
}

}  // namespace app
