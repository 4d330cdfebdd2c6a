#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/dos_names.h"

namespace pc {

// The program's files: opened for reading, by small handles, from a list of directories looked
// through in order (just the process's current directory unless set), each name matched the
// way DOS matches names (pc/dos_names.h). Every operation returns an error number of
// pc/file_errors.h, 0 on success. Like DOS, at most 15 files are open at once.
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

  // Serves the file `name` from `bytes` before the directories are looked through, so a test or
  // a fuzzer gives the program a file without touching the disk. It opens by its exact name
  // only (the harness gives the names the program uses) and reads as any other; serving the
  // same name again replaces its bytes.
  void ServeFromMemory(std::string name, std::vector<std::uint8_t> bytes);
  // The same for bytes (never null) shared with other machines, which read them without a copy
  // of their own.
  using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;
  void ServeFromMemory(std::string name, SharedBytes bytes);

  // How a planned fault makes an operation fail. An open reports `error` and opens nothing
  // (an error of 0 leaves it alone); a read delivers nothing, or the first half of what was
  // asked when `short_read`, and reports `error` (0: a plain short read); a close closes the
  // file and reports `error`.
  struct Fault {
    std::uint16_t error = 0;
    bool short_read = false;
  };
  // Makes the operation numbered `operation` fail as `fault` says: opens, reads and closes
  // are counted together, from 1, since power-on.
  void PlanFault(std::size_t operation, Fault fault);
  // Opens, reads and closes since power-on, failed ones included.
  std::size_t operations() const { return open_.operations; }

  // Back to the state of power-on: every file closed, no fault planned, the operations counted
  // from 0 again. The directories and the files served from memory stay, as a disk's files do.
  void PowerOn();

 private:
  // Marks a handle of a file served from memory in `descriptors_`.
  static constexpr int kServedFromMemory = -2;

  struct MemoryReader {
    // The served file's entry, whose bytes a later serving of the same name replaces.
    const SharedBytes* file = nullptr;
    std::size_t position = 0;
  };

  // The descriptor behind `handle`, or -1 when the handle names no open file.
  int Descriptor(int handle) const;
  std::uint16_t OpenInDirectories(std::string_view name, int& descriptor);
  std::uint16_t OpenHostFile(const std::filesystem::path& path, int& descriptor) const;
  std::uint16_t OpenError(const std::filesystem::path& path, int error) const;
  // The first free handle, now holding `descriptor`.
  int TakeHandle(int descriptor);
  std::uint16_t ReadDescriptor(int descriptor, std::uint8_t* bytes, std::size_t count,
                               std::size_t& bytes_read) const;

  // Counts one operation, and hands back the fault planned for it if any.
  std::optional<Fault> CountOperation();
  std::uint16_t ReadWithFault(int handle, std::uint8_t* bytes, std::size_t count,
                              std::size_t& bytes_read, const Fault& fault);

  // Whether `name` is served from memory; if so, opens it.
  bool OpenFromMemory(std::string_view name, int& handle);
  void ReadFromMemory(int handle, std::uint8_t* bytes, std::size_t count, std::size_t& bytes_read);

  std::vector<std::filesystem::path> directories_{std::filesystem::path()};
  DosNameResolver names_;
  std::map<std::string, SharedBytes, std::less<>> memory_files_;

  // Everything power-on starts afresh, in one record replaced whole once its files are closed:
  // a member added here cannot be left out of the reset.
  struct OpenState {
    // Handle -> POSIX descriptor or kServedFromMemory; -1 marks a free handle.
    std::vector<int> descriptors;
    // Handle -> where a file served from memory is being read; only for such handles.
    std::vector<MemoryReader> memory_readers;
    std::size_t operations = 0;
    std::map<std::size_t, Fault> planned_faults;
  };
  OpenState open_;
};

}  // namespace pc
