#pragma once

#include <SDL.h>

namespace hosts::sdl {

// While it lives, one X error is dropped: BadWindow from SDL asking where a window other than
// the game's own is, that window gone. Every other error goes on to the handler in place before
// (Xlib's own ends the program with exit code 1).
//
// A window manager puts a frame of its own around the window and may destroy it at any moment:
// when it restarts, or gives way to another, it takes every window out of its frame and
// destroys the frame. SDL, taking in the ConfigureNotify that comes with it, asks the X server
// for the window's parent, the frame, and then where that parent is; when the frame is gone by
// the second question the server answers with this error. Nothing the game does can keep the
// frame, and the answer only told SDL where the window went, which the next ConfigureNotify
// tells again.
class FrameGoneFilter {
 public:
  explicit FrameGoneFilter(SDL_Window* window);
  FrameGoneFilter(const FrameGoneFilter&) = delete;
  FrameGoneFilter& operator=(const FrameGoneFilter&) = delete;
  ~FrameGoneFilter();

 private:
  // Whether the window is on X, and the filter in place.
  bool installed_ = false;
};

}  // namespace hosts::sdl
