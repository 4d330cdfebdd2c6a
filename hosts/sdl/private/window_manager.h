#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace hosts::sdl {

// Whether `window` is an X window, with what the window system knows of it in `info`.
bool IsX11Window(SDL_Window* window, SDL_SysWMinfo& info);

// Whether something manages `window` that can make it fill the screen on request: on X, a
// window manager that says it supports full-screen windows (bare X servers have none, and
// there a full-screen request is never answered); every other video system manages its
// windows itself.
bool CanRequestFullscreen(SDL_Window* window);

// Whether `window` fills the screen at its window manager's hand now: on X as the window
// manager last recorded it, which follows its own keys and pagers too; SDL's flag elsewhere.
bool IsFullscreen(SDL_Window* window);

}  // namespace hosts::sdl
