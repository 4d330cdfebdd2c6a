#include "app/program_state.h"

#include "app/boards.h"
#include "app/buttons.h"
#include "app/main_loop.h"
#include "image/image_state.h"
#include "mouse/mouse.h"

namespace app {

void ResetProgramState() {
  PlayBoard = {};
  GoalBoard = {};
  HoverButton = 0;
  PrevHoverButton = 0;
  LeftPress = {};
  StepCount = 0;
  Solution = {};
  PlayCursor = nullptr;
  MoveCount = 0;
  EntryTime = {};
  SearchTime = {};
  FinishTime = {};
  mouse::MouseState = {};
  image::ResetImageState();
}

void PlayGame() {
  ResetProgramState();
  MainLoop();
}

}  // namespace app
