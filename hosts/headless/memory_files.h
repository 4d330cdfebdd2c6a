#pragma once

#include <filesystem>

#include "pc/file_system.h"

namespace hosts::headless {

// Serves every file of `directory` (not its subdirectories) from memory, read once now, so a
// run that opens them many times never touches the disk. False when the directory cannot be read.
bool ServeDirectoryFromMemory(pc::FileSystem& files, const std::filesystem::path& directory);

}  // namespace hosts::headless
