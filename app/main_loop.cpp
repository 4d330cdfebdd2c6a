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
  if (State().HoverButton < kScrambleButton || State().HoverButton > kNextButton) return;
  const Button& button = ButtonById(State().HoverButton);
  if (PointerIn(button.kept)) return;
  DrawButtonAt(button, button.normal);
  State().HoverButton = kNoButton;
}

void StartHighlight() {
  for (const Button& button : kButtons) {
    if (!PointerIn(button.start)) continue;
    State().HoverButton = button.id;
    if (button.id != State().PrevHoverButton) {
      mouse::HideMouse();
      if (button.id == kScrambleButton) State().EntryTime = ReadTimeOfDay();
      DrawPicture(button.highlight, button.picture);
      mouse::ShowMouse();
    }
    return;
  }
}

// Frees the solution's nodes (none when it is empty) and leaves nothing to play.
void DropSolution() {
  solver::FreePath(State().Solution);
  State().PlayCursor = nullptr;
}

void PlayNextMove() {
  SlideTile(State().PlayBoard, kPlayBoardLeft, State().PlayCursor->cell);
  platform::Delay(kMoveDelayMs);
  State().PlayCursor = State().PlayCursor->next;
}

void Scramble() {
  DrawPicture(kBlankStatusPicture);
  ClearArea(kFinalPictureArea);
  ClearArea(kStatusRows);
  DropSolution();
  DrawTimeText(kStartTimePlace, State().EntryTime);
  State().StepCount = 0;
  ScrambleBoard();
}

void Solve() {
  solver::FreePath(State().Solution);
  ClearArea(kStatusRows);
  DrawPicture(kSearchingPicture);
  State().SearchTime = ReadTimeOfDay();
  solver::SolvePuzzle(State().PlayBoard, State().GoalBoard, State().Solution, State().MoveCount);
  // The first node holds the start arrangement and is never played.
  State().PlayCursor = State().Solution.head != nullptr ? State().Solution.head->next : nullptr;
  DrawNumberText(kStepCountPlace, State().MoveCount);
  DrawTimeText(kStartTimePlace, State().SearchTime);
  State().SearchTime = ReadTimeOfDay();
  DrawTimeText(kFinishTimePlace, State().SearchTime);
  DrawPicture(kBlankStatusPicture);
}

void PlayWholeSolution() {
  while (State().PlayCursor != nullptr) PlayNextMove();
  DropSolution();
  DrawPicture(kBlankStatusPicture);
}

void PlayOneMove() {
  if (State().PlayCursor != nullptr) PlayNextMove();
  if (State().PlayCursor == nullptr) {
    DropSolution();
    DrawPicture(kBlankStatusPicture);
  }
}

void CelebrateGoal() {
  ClearArea(kStepCountRow);
  State().FinishTime = ReadTimeOfDay();
  // The row is not cleared first: a search's end time drawn there stays under this one.
  DrawTimeText(kFinishTimePlace, State().FinishTime);
  DrawPicture(kBlankStatusPicture);
  DrawNumberText(kStepCountPlace, State().StepCount);
  DrawPicture(kFinalPicture);
  platform::Delay(kGoalDelayMs);
  image::ShowVictoryScreen(kVictoryPicture.file_name, kVictoryPicture.place.x,
                           kVictoryPicture.place.y);
  DrawMainScreen();
}

void PlayCell(std::uint8_t cell) {
  SlideTile(State().PlayBoard, kPlayBoardLeft, cell);
  ++State().StepCount;  // whether or not a tile moved; wraps from 255 to 0
  ClearArea(kStepCountRow);
  DrawNumberText(kStepCountPlace, State().StepCount);
  if (State().PlayBoard == State().GoalBoard) CelebrateGoal();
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
      SlideTile(State().GoalBoard, kGoalBoardLeft, cell);
      return;
    }
  }
}

}  // namespace

void Poll() {
  ProgramState& state = State();
  state.PrevHoverButton = state.HoverButton;
  mouse::GetButtonPress(kLeftButton, state.LeftPress);
  EndHighlight();
  StartHighlight();
  // Any number of presses since the previous poll is one click.
  if (state.LeftPress.count == 0) return;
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
