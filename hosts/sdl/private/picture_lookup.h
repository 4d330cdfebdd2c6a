#pragma once

#include <filesystem>
#include <vector>

namespace hosts::sdl {

// The directories the desktop game looks for each picture in, in order: the one it was started
// from, so that a player's own pictures take the place of the installed ones of those names;
// then the installed picture set, found from the running executable's own place so that any
// install prefix works. The second is left out when there is no such directory, as when the
// game runs from its build tree beside its pictures.
std::vector<std::filesystem::path> DesktopPictureDirectories();

}  // namespace hosts::sdl
