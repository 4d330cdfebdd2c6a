#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "hosts/keyboard_mouse/keyboard_mouse.h"

namespace hosts::sdl {

// The gamepads plugged into the machine, through SDL's game controller API: each is opened as
// it comes, and its d-pad, left stick and buttons become the keyboard mouse's pad input. Without
// the game controller subsystem there are simply no pads. Lives on the window's thread.
class GamePads {
 public:
  GamePads();
  GamePads(const GamePads&) = delete;
  GamePads& operator=(const GamePads&) = delete;
  ~GamePads();

  // What `event` gives, if anything; pads are opened and closed as they come and go.
  std::optional<keyboard_mouse::PadInput> Handle(const SDL_Event& event);
  // Whether any pad is open.
  bool Connected() const { return !pads_.empty(); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    // Where the left stick points, once it is pushed past half way: one push, one step.
    std::optional<keyboard_mouse::PadInput> stick;
  };

  void Open(int device_index);
  void Close(SDL_JoystickID id);
  std::optional<keyboard_mouse::PadInput> MoveStick(SDL_JoystickID id);

  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace hosts::sdl
