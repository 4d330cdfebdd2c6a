#pragma once

namespace app {

// Enters the 640x480 16-colour mode of the VGA driver, found in the current directory.
void InitGraphics();

// Starts a fresh graphics mode and draws the whole main screen: frame, title bar and close box,
// both grids, the buttons, the status labels, the bottom pictures and both boards, which it
// puts into the ordered arrangement first. No button is highlighted afterwards, and the pointer
// has been shown once.
void DrawMainScreen();

}  // namespace app
