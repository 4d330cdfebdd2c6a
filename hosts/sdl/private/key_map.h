#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "hosts/keyboard_mouse/keyboard_mouse.h"

namespace hosts::sdl {

// A key as the BIOS keyboard buffer holds it: an ASCII code, or for an extended key (arrows,
// function keys) its scan code, which the buffer keeps behind a 0.
using PcKey = keyboard_mouse::Key;

// Whether a key press is one of the window's own keys, which the program never sees: F11 and
// Alt+Enter turn full screen on and off, Shift+F11 switches between filling the window and
// whole-number scaling only.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key);
bool IsScalingToggle(const SDL_KeyboardEvent& key);

// The key for a press that types no text: Enter, Escape, Backspace, Tab and Ctrl+letter as
// their ASCII control codes; arrows, the editing keys, F1..F10 and F12 as extended keys.
// Nothing for keys that arrive as text, for the window's own keys and for keys the BIOS would
// not report.
std::optional<PcKey> KeyPressToPc(const SDL_KeyboardEvent& key);

// The key for typed text: one printable ASCII character, or nothing.
std::optional<PcKey> TextToPc(const char* utf8);

}  // namespace hosts::sdl
