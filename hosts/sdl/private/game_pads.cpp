#include "hosts/sdl/private/game_pads.h"

#include <cstdlib>

namespace hosts::sdl {
namespace {

using keyboard_mouse::PadInput;

// Half of the stick's travel.
constexpr int kStickPushed = SDL_JOYSTICK_AXIS_MAX / 2;

PadInput ButtonInput(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadInput::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadInput::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadInput::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadInput::kRight;
    case SDL_CONTROLLER_BUTTON_A:
      return PadInput::kA;
    default:
      return PadInput::kOtherButton;
  }
}

// The way the stick points, along its axis pushed further, once that is past half way.
std::optional<PadInput> StickInput(int x, int y) {
  if (std::abs(x) < kStickPushed && std::abs(y) < kStickPushed) return std::nullopt;
  if (std::abs(x) >= std::abs(y)) return x < 0 ? PadInput::kLeft : PadInput::kRight;
  return y < 0 ? PadInput::kUp : PadInput::kDown;
}

}  // namespace

GamePads::GamePads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
  // SDL announces the pads already plugged in only when it starts the subsystem, which someone
  // may have done before: those are opened here, and an announcement of one again is harmless.
  for (int index = 0; started_ && index < SDL_NumJoysticks(); ++index) {
    if (SDL_IsGameController(index) == SDL_TRUE) Open(index);
  }
}

GamePads::~GamePads() {
  for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<PadInput> GamePads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return std::nullopt;
    case SDL_CONTROLLERBUTTONDOWN:
      return ButtonInput(event.cbutton.button);
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
          event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return std::nullopt;
      }
      return MoveStick(event.caxis.which);
    default:
      return std::nullopt;
  }
}

void GamePads::Open(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // A pad already open (announced twice) keeps its first handle.
  if (!pads_.try_emplace(id, Pad{controller, std::nullopt}).second) {
    SDL_GameControllerClose(controller);
  }
}

void GamePads::Close(SDL_JoystickID id) {
  const auto pad = pads_.find(id);
  if (pad == pads_.end()) return;
  SDL_GameControllerClose(pad->second.controller);
  pads_.erase(pad);
}

std::optional<PadInput> GamePads::MoveStick(SDL_JoystickID id) {
  const auto found = pads_.find(id);
  if (found == pads_.end()) return std::nullopt;
  Pad& pad = found->second;
  const std::optional<PadInput> now =
      StickInput(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX),
                 SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY));
  if (now == pad.stick) return std::nullopt;
  pad.stick = now;
  return now;
}

}  // namespace hosts::sdl
