/*
 * Reads a directory's regular files whole and hands their bytes to the emulated file system under
 * their bare names.
 */
#include "hosts/headless/memory_files.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace hosts::headless {

bool ServeDirectoryFromMemory(pc::FileSystem& files, const std::filesystem::path& directory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream stream(entry.path(), std::ios::binary);
    if (!stream) return false;
    files.ServeFromMemory(entry.path().filename().string(),
                          std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), {}));
  }
  // A directory that cannot be opened gives an empty loop and sets the error.
  return !error;
}

}  // namespace hosts::headless
