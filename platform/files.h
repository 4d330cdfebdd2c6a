#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/file_errors.h"

namespace platform {

// Error numbers of the file services, as the runtime reports them: those the machine's files
// answer with, and a failed write.
using pc::kAccessDenied;
using pc::kDiskReadError;
using pc::kFileNotFound;
using pc::kFileNotOpen;
using pc::kInvalidHandle;
using pc::kPathNotFound;
using pc::kTooManyOpenFiles;
inline constexpr std::uint16_t kDiskWriteError = 101;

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
