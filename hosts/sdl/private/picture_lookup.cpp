#include "hosts/sdl/private/picture_lookup.h"

#include <system_error>

namespace hosts::sdl {

std::vector<std::filesystem::path> DesktopPictureDirectories() {
  std::vector<std::filesystem::path> directories{"."};
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return directories;
  const std::filesystem::path installed =
      (program.parent_path() / INSTALLED_PICTURES_FROM_PROGRAM).lexically_normal();
  // Started in the installed set itself, as from the menu, the game looks there once.
  if (std::filesystem::is_directory(installed, error) &&
      !std::filesystem::equivalent(installed, ".", error)) {
    directories.push_back(installed);
  }
  return directories;
}

}  // namespace hosts::sdl
