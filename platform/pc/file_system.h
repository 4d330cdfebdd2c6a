#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace pc {

// The program's files: opened for reading, by small handles, from a list of directories looked
// through in order (just the process's current directory unless set), each name matched the
// way DOS matches names (platform/pc/dos_names.h). Every operation returns the runtime's error
// number, 0 on success. Like DOS, at most 15 files are open at once.
class FileSystem {
 public:
  static constexpr std::size_t kMaxOpenFiles = 15;

  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  ~FileSystem();

  void set_directory(std::filesystem::path directory) { set_directories({std::move(directory)}); }
  void set_directories(std::vector<std::filesystem::path> directories) {
    directories_ = std::move(directories);
  }

  // Opens `name`, a path relative to the directories, from the first directory that holds it.
  std::uint16_t Open(std::string_view name, int& handle);
  // Up to `count` bytes; fewer only at the end of the file.
  std::uint16_t Read(int handle, void* buffer, std::size_t count, std::size_t& bytes_read);
  std::uint16_t Close(int handle);

  std::size_t OpenFiles() const;

 private:
  // The descriptor behind `handle`, or -1 when the handle names no open file.
  int Descriptor(int handle) const;
  std::uint16_t OpenInDirectories(std::string_view name, int& descriptor) const;
  std::uint16_t OpenHostFile(const std::filesystem::path& path, int& descriptor) const;
  std::uint16_t OpenError(const std::filesystem::path& path, int error) const;

  std::vector<std::filesystem::path> directories_{std::filesystem::path()};
  // Handle -> POSIX descriptor; -1 marks a free handle.
  std::vector<int> descriptors_;
};

}  // namespace pc
