#include "platform/pc/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files.h"
#include "platform/pc/dos_names.h"

namespace pc {
namespace {

bool IsDirectory(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

FileSystem::~FileSystem() {
  for (const int descriptor : descriptors_) {
    if (descriptor >= 0) ::close(descriptor);
  }
}

std::uint16_t FileSystem::Open(std::string_view name, int& handle) {
  // An empty name would open the directory itself; DOS finds no such file.
  if (name.empty()) return platform::kFileNotFound;
  if (OpenFiles() >= kMaxOpenFiles) return platform::kTooManyOpenFiles;
  int descriptor = -1;
  const std::uint16_t error = OpenInDirectories(name, descriptor);
  if (error != 0) return error;
  const auto free_handle = std::find(descriptors_.begin(), descriptors_.end(), -1);
  if (free_handle != descriptors_.end()) {
    *free_handle = descriptor;
    handle = static_cast<int>(free_handle - descriptors_.begin());
  } else {
    descriptors_.push_back(descriptor);
    handle = static_cast<int>(descriptors_.size() - 1);
  }
  return 0;
}

std::uint16_t FileSystem::OpenInDirectories(std::string_view name, int& descriptor) const {
  std::uint16_t error = platform::kFileNotFound;
  for (const std::filesystem::path& directory : directories_) {
    error = OpenHostFile(ResolveDosPath(directory, name), descriptor);
    // Only a name missing from a directory sends the search on to the next: a file that is
    // there but cannot be read is still the one the player put there.
    if (error != platform::kFileNotFound && error != platform::kPathNotFound) break;
  }
  return error;
}

std::uint16_t FileSystem::OpenHostFile(const std::filesystem::path& path, int& descriptor) const {
  do {
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return OpenError(path, errno);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    // A directory is no file to read; DOS refuses it as access denied.
    ::close(descriptor);
    descriptor = -1;
    return platform::kAccessDenied;
  }
  return 0;
}

std::uint16_t FileSystem::OpenError(const std::filesystem::path& path, int error) const {
  switch (error) {
    case ENOENT: {
      // DOS tells a missing file in an existing directory from a missing directory.
      const std::filesystem::path parent = path.parent_path();
      return parent.empty() || IsDirectory(parent) ? platform::kFileNotFound
                                                   : platform::kPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return platform::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return platform::kTooManyOpenFiles;
    default:
      return platform::kAccessDenied;
  }
}

std::uint16_t FileSystem::Read(int handle, void* buffer, std::size_t count,
                               std::size_t& bytes_read) {
  bytes_read = 0;
  const int descriptor = Descriptor(handle);
  if (descriptor < 0) return platform::kFileNotOpen;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  while (bytes_read < count) {
    const ssize_t got = ::read(descriptor, bytes + bytes_read, count - bytes_read);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return platform::kDiskReadError;
    }
    bytes_read += static_cast<std::size_t>(got);
  }
  return 0;
}

std::uint16_t FileSystem::Close(int handle) {
  const int descriptor = Descriptor(handle);
  if (descriptor < 0) return platform::kFileNotOpen;
  descriptors_[static_cast<std::size_t>(handle)] = -1;
  // The file was only read: nothing of it can be lost, whatever close says.
  ::close(descriptor);
  return 0;
}

std::size_t FileSystem::OpenFiles() const {
  return static_cast<std::size_t>(
      std::count_if(descriptors_.begin(), descriptors_.end(), [](int d) { return d >= 0; }));
}

int FileSystem::Descriptor(int handle) const {
  if (handle < 0 || static_cast<std::size_t>(handle) >= descriptors_.size()) return -1;
  return descriptors_[static_cast<std::size_t>(handle)];
}

}  // namespace pc
