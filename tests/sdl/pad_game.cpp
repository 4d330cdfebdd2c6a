// The game in its window with a virtual gamepad plugged in, for the gamepad test: each line on
// standard input works the pad once: "up", "down", "left", "right" (the d-pad), "a", "b"
// (buttons pressed and released), "stick-left" ... "stick-down" (the left stick pushed all the
// way and back), and "done <line>" goes to standard error once it has. Otherwise the game is
// played exactly as the installed one, from the current directory.
#include <SDL.h>

#include <array>
#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <utility>

#include "app/main_loop.h"
#include "hosts/keyboard_mouse/game_targets.h"
#include "hosts/sdl/run_in_window.h"

namespace {

// SDL reads a virtual pad's state when the window pumps its events, so a press and release
// that both fall between two pumps are never seen: a loaded machine (a sanitizer's build) can
// keep the window from pumping for hundreds of milliseconds, more while the victory screen's
// colours turn. So each state is held as a player would hold it, and then until SDL has read
// it: it calls `CountRead` each time it reads the pad, under the lock that setting a state
// takes too, so a read counted after the state was set saw it.
constexpr auto kHeld = std::chrono::milliseconds(200);
constexpr auto kReadLook = std::chrono::milliseconds(5);
std::atomic<unsigned> pad_reads{0};

void SDLCALL CountRead(void* /*userdata*/) { pad_reads.fetch_add(1); }

void HoldUntilRead() {
  const unsigned before = pad_reads.load();
  std::this_thread::sleep_for(kHeld);
  while (pad_reads.load() == before) std::this_thread::sleep_for(kReadLook);
}

const std::array<std::pair<const char*, SDL_GameControllerButton>, 6> kButtons{{
    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
}};

struct StickPush {
  const char* name;
  SDL_GameControllerAxis axis;
  Sint16 value;
};
const std::array<StickPush, 4> kStickPushes{{
    {"stick-left", SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN},
    {"stick-right", SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX},
    {"stick-up", SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN},
    {"stick-down", SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX},
}};

// Plugs the pad in before the window starts: the game controller subsystem is started here, on
// the main thread, so the thread that works the pad finds SDL's joystick state made.
SDL_Joystick* PlugPadIn() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  SDL_VirtualJoystickDesc description{};
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  description.name = "eightpuzzle test pad";
  description.Update = CountRead;
  const int index = SDL_JoystickAttachVirtualEx(&description);
  return index < 0 ? nullptr : SDL_JoystickOpen(index);
}

void WorkPad(SDL_Joystick* pad) {
  std::cerr << "pad ready\n";
  for (std::string line; std::getline(std::cin, line);) {
    for (const auto& [name, button] : kButtons) {
      if (line != name) continue;
      SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
      HoldUntilRead();
      SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
    }
    for (const StickPush& push : kStickPushes) {
      if (line != push.name) continue;
      SDL_JoystickSetVirtualAxis(pad, push.axis, push.value);
      HoldUntilRead();
      SDL_JoystickSetVirtualAxis(pad, push.axis, 0);
    }
    HoldUntilRead();
    std::cerr << "done " << line << '\n';
  }
}

}  // namespace

int main() {
  SDL_Joystick* pad = PlugPadIn();
  if (pad == nullptr) {
    std::cerr << "no virtual pad: " << SDL_GetError() << '\n';
    return 2;
  }
  // It ends when the game does, wherever it stands.
  std::thread(WorkPad, pad).detach();
  return hosts::sdl::RunInWindow(app::MainLoop, {"."}, hosts::keyboard_mouse::GameLayout());
}
