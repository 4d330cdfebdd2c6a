#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace pc {

// The program's files: opened for reading from one directory (the process's current directory
// unless set), by small handles. Every operation returns the runtime's error number, 0 on
// success. Like DOS, at most 15 files are open at once.
class FileSystem {
 public:
  static constexpr std::size_t kMaxOpenFiles = 15;

  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  ~FileSystem();

  void set_directory(std::filesystem::path directory) { directory_ = std::move(directory); }

  // Opens `name`, a path relative to the directory, exactly as given.
  std::uint16_t Open(std::string_view name, int& handle);
  // Up to `count` bytes; fewer only at the end of the file.
  std::uint16_t Read(int handle, void* buffer, std::size_t count, std::size_t& bytes_read);
  std::uint16_t Close(int handle);

  std::size_t OpenFiles() const;

 private:
  // The descriptor behind `handle`, or -1 when the handle names no open file.
  int Descriptor(int handle) const;
  std::uint16_t OpenError(const std::filesystem::path& path, int error) const;

  std::filesystem::path directory_;
  // Handle -> POSIX descriptor; -1 marks a free handle.
  std::vector<int> descriptors_;
};

}  // namespace pc
