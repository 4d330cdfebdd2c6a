/*
 * Holds the program's globals and zeroes them, with the mouse and picture state, before the main
 * loop starts.
 */
#include "app/program_state.h"

#include "app/main_loop.h"
#include "image/image_state.h"
#include "mouse/mouse.h"

namespace app {

ProgramState State{};

void ResetProgramState() {
  State = {};
  mouse::MouseState = {};
  image::ResetImageState();
}

void PlayGame() {
  ResetProgramState();
  MainLoop();
}

}  // namespace app
