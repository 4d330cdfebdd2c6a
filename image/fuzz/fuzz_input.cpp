/*
 * Turns the bytes a fuzz input has left into a real file, and provides the process-wide scratch
 * directory that can hold it.
 */
#include "image/fuzz/fuzz_input.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace image::fuzz {

void FuzzInput::WriteRestAs(const std::filesystem::path& directory, const std::string& name) const {
  // Opening with "wb" truncates, so a shorter input keeps no tail of a longer one written earlier
  // under the same name.
  std::FILE* file = std::fopen((directory / name).c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size_ > 0 && std::fwrite(data_, 1, size_, file) != size_) std::abort();
  std::fclose(file);
}

namespace {

// Removed with what it holds when the process ends.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    // mkdtemp overwrites the six X's in place, so the path is taken from the string only after the
    // call.
    std::string pattern = (std::filesystem::temp_directory_path() / "image_fuzz_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory() {
    // With an error code remove_all reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& ScratchDirectory() {
  static const TemporaryDirectory directory;
  return directory.path();
}

}  // namespace image::fuzz
