#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Error numbers of the file services, as the runtime reports them.
inline constexpr std::uint16_t kFileNotFound = 2;
inline constexpr std::uint16_t kPathNotFound = 3;
inline constexpr std::uint16_t kTooManyOpenFiles = 4;
inline constexpr std::uint16_t kAccessDenied = 5;
inline constexpr std::uint16_t kInvalidHandle = 6;
inline constexpr std::uint16_t kDiskReadError = 100;
inline constexpr std::uint16_t kDiskWriteError = 101;
inline constexpr std::uint16_t kFileNotOpen = 103;

// A file of the current directory opened for reading as a stream of bytes. Every operation
// returns its error number, 0 on success. Closes itself when destroyed if still open.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // Opens `name`, relative to the current directory, matched as DOS matches names: without
  // regard to case, the blanks that pad its parts ignored, the exact name first.
  std::uint16_t Open(std::string_view name);
  // Reads up to `count` bytes; fewer arrive at the end of the file, which is no error.
  std::uint16_t Read(void* buffer, std::size_t count, std::size_t& bytes_read);
  // Reads exactly `count` bytes; error 100 when the file ends first.
  std::uint16_t ReadExact(void* buffer, std::size_t count);
  std::uint16_t Close();

 private:
  int handle_ = -1;
};

}  // namespace platform
