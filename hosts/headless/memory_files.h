#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/file_system.h"

namespace hosts::headless {

// The pictures (BMP files) of a directory, not of its subdirectories, read into memory once and
// served from there to any number of machines, which then never touch the disk for them and
// share the bytes. Files that are no picture (the game's own executable beside them) are left
// on the disk.
class PicturesInMemory {
 public:
  // Nothing when the directory or one of its pictures cannot be read.
  static std::optional<PicturesInMemory> Read(const std::filesystem::path& directory);

  // Serves every picture by its file name.
  void ServeTo(pc::FileSystem& files) const;

 private:
  std::vector<std::pair<std::string, pc::FileSystem::SharedBytes>> pictures_;
};

}  // namespace hosts::headless
