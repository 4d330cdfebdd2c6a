/*
 * Opens host or in-memory files read-only and hands out handles that index open_.descriptors. A
 * slot holds a POSIX descriptor, kServedFromMemory, or -1 when free, and Read and Close branch on
 * that value. Open looks in memory first, then goes through the directories in order, resolving
 * the name in each before opening it. Every open, read and close passes through CountOperation, so
 * a planned fault strikes by number whatever the file's source. The handles, read positions,
 * counter and faults live in open_, which PowerOn replaces.
 */
#include "pc/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "pc/dos_names.h"
#include "pc/file_errors.h"

namespace pc {
namespace {

// Follows symbolic links, so a link to a directory counts; a failed stat reads as false.
bool IsDirectory(const std::filesystem::path& path) {
  struct stat status{};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

FileSystem::~FileSystem() { PowerOn(); }

void FileSystem::PowerOn() {
  for (const int descriptor : open_.descriptors) {
    // Both markers are negative: a free handle and a file served from memory have no descriptor to
    // close.
    if (descriptor >= 0) ::close(descriptor);
  }
  open_ = {};
}

std::uint16_t FileSystem::Open(std::string_view name, int& handle) {
  // Counted before any check, so a refused open still uses up a number. A fault with error 0 is
  // spent here and the open carries on.
  if (const std::optional<Fault> fault = CountOperation(); fault && fault->error != 0) {
    return fault->error;
  }
  // An empty name would open the directory itself; DOS finds no such file.
  if (name.empty()) return kFileNotFound;
  // Comes before the memory lookup, so files served from memory count towards the limit too.
  if (OpenFiles() >= kMaxOpenFiles) return kTooManyOpenFiles;
  if (OpenFromMemory(name, handle)) return 0;
  int descriptor = -1;
  const std::uint16_t error = OpenInDirectories(name, descriptor);
  if (error != 0) return error;
  handle = TakeHandle(descriptor);
  return 0;
}

int FileSystem::TakeHandle(int descriptor) {
  // The lowest free slot is reused: with descriptors {5, -1, 7} the next file gets handle 1.
  const auto free_handle = std::find(open_.descriptors.begin(), open_.descriptors.end(), -1);
  if (free_handle != open_.descriptors.end()) {
    *free_handle = descriptor;
    return static_cast<int>(free_handle - open_.descriptors.begin());
  }
  open_.descriptors.push_back(descriptor);
  return static_cast<int>(open_.descriptors.size() - 1);
}

std::uint16_t FileSystem::OpenInDirectories(std::string_view name, int& descriptor) {
  // Stands when there are no directories. Otherwise the last directory tried decides: 2 from the
  // first and 3 from the second gives 3.
  std::uint16_t error = kFileNotFound;
  for (const std::filesystem::path& directory : directories_) {
    std::filesystem::path path;
    // A directory that cannot be listed may hold the name under another case: the search
    // ends there, as for a file that is there but cannot be read.
    error = names_.Resolve(directory, name, path);
    if (error == 0) error = OpenHostFile(path, descriptor);
    // Only a name missing from a directory sends the search on to the next: a file that is
    // there but cannot be read is still the one the player put there.
    if (error != kFileNotFound && error != kPathNotFound) break;
  }
  return error;
}

std::uint16_t FileSystem::OpenHostFile(const std::filesystem::path& path, int& descriptor) const {
  do {
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return OpenError(path, errno);
  struct stat status{};
  // POSIX lets a directory be opened read-only, so the type is checked on the open descriptor.
  if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    // A directory is no file to read; DOS refuses it as access denied.
    ::close(descriptor);
    descriptor = -1;
    return kAccessDenied;
  }
  return 0;
}

std::uint16_t FileSystem::OpenError(const std::filesystem::path& path, int error) const {
  switch (error) {
    case ENOENT: {
      // DOS tells a missing file in an existing directory from a missing directory.
      const std::filesystem::path parent = path.parent_path();
      // An empty parent is the current directory: a missing "x.dat" gives 2, while "sub/x.dat"
      // without "sub" gives 3.
      return parent.empty() || IsDirectory(parent) ? kFileNotFound : kPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    default:
      return kAccessDenied;
  }
}

std::uint16_t FileSystem::Read(int handle, void* buffer, std::size_t count,
                               std::size_t& bytes_read) {
  bytes_read = 0;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  // Any planned fault diverts the read, even one with error 0 and no short read: that delivers no
  // bytes and returns 0, which looks like the end of the file.
  if (const std::optional<Fault> fault = CountOperation()) {
    return ReadWithFault(handle, bytes, count, bytes_read, *fault);
  }
  const int descriptor = Descriptor(handle);
  if (descriptor == kServedFromMemory) {
    ReadFromMemory(handle, bytes, count, bytes_read);
    return 0;
  }
  if (descriptor < 0) return kFileNotOpen;
  return ReadDescriptor(descriptor, bytes, count, bytes_read);
}

std::uint16_t FileSystem::ReadDescriptor(int descriptor, std::uint8_t* bytes, std::size_t count,
                                         std::size_t& bytes_read) const {
  // One read may return less than asked, so it repeats until `count` is met or the file ends.
  // After an error, bytes_read still counts what arrived before it.
  while (bytes_read < count) {
    const ssize_t got = ::read(descriptor, bytes + bytes_read, count - bytes_read);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return kDiskReadError;
    }
    bytes_read += static_cast<std::size_t>(got);
  }
  return 0;
}

std::uint16_t FileSystem::Close(int handle) {
  // Taken before the handle is checked, so closing a handle that is not open also spends the
  // fault, yet returns kFileNotOpen.
  const std::optional<Fault> fault = CountOperation();
  const int descriptor = Descriptor(handle);
  if (descriptor == -1) return kFileNotOpen;
  open_.descriptors[static_cast<std::size_t>(handle)] = -1;
  // The file was only read: nothing of it can be lost, whatever close says.
  if (descriptor >= 0) ::close(descriptor);
  return fault ? fault->error : 0;
}

std::size_t FileSystem::OpenFiles() const {
  // Compares with -1 rather than testing the sign, since kServedFromMemory is negative but marks
  // an open file.
  return static_cast<std::size_t>(std::count_if(open_.descriptors.begin(), open_.descriptors.end(),
                                                [](int d) { return d != -1; }));
}

int FileSystem::Descriptor(int handle) const {
  if (handle < 0 || static_cast<std::size_t>(handle) >= open_.descriptors.size()) return -1;
  return open_.descriptors[static_cast<std::size_t>(handle)];
}

void FileSystem::PlanFault(std::size_t operation, Fault fault) {
  // A second fault for the same number replaces the first; one for a number already counted never
  // fires.
  open_.planned_faults[operation] = fault;
}

std::optional<FileSystem::Fault> FileSystem::CountOperation() {
  // Raised before the lookup, so the first operation after power-on is number 1.
  ++open_.operations;
  if (open_.planned_faults.empty()) return std::nullopt;
  const auto planned = open_.planned_faults.find(open_.operations);
  if (planned == open_.planned_faults.end()) return std::nullopt;
  const Fault fault = planned->second;
  open_.planned_faults.erase(planned);
  return fault;
}

std::uint16_t FileSystem::ReadWithFault(int handle, std::uint8_t* bytes, std::size_t count,
                                        std::size_t& bytes_read, const Fault& fault) {
  const int descriptor = Descriptor(handle);
  if (descriptor == -1) return kFileNotOpen;
  if (!fault.short_read) return fault.error;
  // Rounds down: 5 bytes asked gives 2, and 1 gives none. A real read error takes precedence over
  // the planned one.
  const std::size_t half = count / 2;
  if (descriptor == kServedFromMemory) {
    ReadFromMemory(handle, bytes, half, bytes_read);
  } else if (const std::uint16_t error = ReadDescriptor(descriptor, bytes, half, bytes_read)) {
    return error;
  }
  return fault.error;
}

void FileSystem::ServeFromMemory(std::string name, std::vector<std::uint8_t> bytes) {
  ServeFromMemory(std::move(name),
                  std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}

void FileSystem::ServeFromMemory(std::string name, SharedBytes bytes) {
  // Assigns into the existing map entry, so open readers keep a valid pointer and go on in the new
  // bytes from their old position.
  memory_files_.insert_or_assign(std::move(name), std::move(bytes));
}

bool FileSystem::OpenFromMemory(std::string_view name, int& handle) {
  if (memory_files_.empty()) return false;
  const auto file = memory_files_.find(name);
  if (file == memory_files_.end()) return false;
  handle = TakeHandle(kServedFromMemory);
  // Grows only when a memory file needs it: handle 3 on an empty vector makes four entries.
  if (open_.memory_readers.size() <= static_cast<std::size_t>(handle)) {
    open_.memory_readers.resize(static_cast<std::size_t>(handle) + 1);
  }
  // Map entries stay put as others are added, so the pointer holds. Position 0 also wipes what an
  // earlier file left under this handle.
  open_.memory_readers[static_cast<std::size_t>(handle)] = {&file->second, 0};
  return true;
}

void FileSystem::ReadFromMemory(int handle, std::uint8_t* bytes, std::size_t count,
                                std::size_t& bytes_read) {
  MemoryReader& reader = open_.memory_readers[static_cast<std::size_t>(handle)];
  const std::vector<std::uint8_t>& file = **reader.file;
  // The bytes may have been replaced by fewer since the file was opened.
  const std::size_t left = file.size() - std::min(reader.position, file.size());
  // With 10 bytes and position 8, asking for 4 gives 2, and the next read 0.
  bytes_read = std::min(count, left);
  if (bytes_read > 0) std::memcpy(bytes, file.data() + reader.position, bytes_read);
  reader.position += bytes_read;
}

}  // namespace pc
