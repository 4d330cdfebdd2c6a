#include "pc/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/inotify.h>
#endif

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "pc/file_errors.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A file name as DOS compares names (see DosNameResolver).
std::string DosNameKey(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view first_part = WithoutTrailingBlanks(name.substr(0, dot));
  const std::string_view extension = dot == std::string_view::npos
                                         ? std::string_view()
                                         : WithoutTrailingBlanks(name.substr(dot + 1));
  std::string key;
  key.reserve(first_part.size() + 1 + extension.size());
  for (const char c : first_part) key += UpperAscii(c);
  if (!extension.empty()) {
    key += '.';
    for (const char c : extension) key += UpperAscii(c);
  }
  return key;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// How long after a change a directory's modification time is trusted to move at the next
// change: a file system keeps the time in ticks (two seconds on a DOS disk), so one made within
// the tick a listing was read in may leave it as it was.
constexpr std::time_t kSettledSeconds = 2;

// The game's names reach only a few directories; a list of names through many directories
// keeps no more than these listings.
constexpr std::size_t kMaxListings = 64;

std::uint16_t ListingError(int error) {
  // A directory that is gone holds no entry; opening the path tells what is missing.
  return error == ENOENT || error == ENOTDIR ? 0 : kAccessDenied;
}

// Whether a directory last changed at `status`'s time, listed now, shows every later change by
// a new modification time (see kSettledSeconds).
bool Settled(const struct stat& status) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - status.st_mtim.tv_sec > kSettledSeconds;
}

}  // namespace

DirectoryWatches::DirectoryWatches(DirectoryWatches&& other) noexcept
    : instance_(std::exchange(other.instance_, -1)), changes_(other.changes_) {}

DirectoryWatches& DirectoryWatches::operator=(DirectoryWatches&& other) noexcept {
  if (this != &other) {
    Clear();
    instance_ = std::exchange(other.instance_, -1);
    changes_ = other.changes_;
  }
  return *this;
}

DirectoryWatches::~DirectoryWatches() { Clear(); }

bool DirectoryWatches::Watch(const fs::path& directory) {
#ifdef __EMSCRIPTEN__
  // The page's file system in memory has no inotify.
  static_cast<void>(directory);
  return false;
#else
  constexpr std::uint32_t kEntriesChanged = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                            IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
  if (instance_ < 0) instance_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  return instance_ >= 0 && ::inotify_add_watch(instance_, directory.c_str(), kEntriesChanged) >= 0;
#endif
}

std::uint64_t DirectoryWatches::Changes() {
  if (instance_ < 0) return changes_;
  // Each read takes whatever events are waiting; what they say does not matter.
  char events[4096];
  for (;;) {
    const ssize_t got = ::read(instance_, events, sizeof events);
    if (got > 0) {
      ++changes_;
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return changes_;
    }
  }
}

void DirectoryWatches::Clear() {
  if (instance_ >= 0) ::close(std::exchange(instance_, -1));
  // Listings of directories no longer watched must not be taken for current.
  ++changes_;
}

bool DosNameResolver::Current(const Listing& listing, const struct stat& status) {
  if (listing.device != status.st_dev || listing.inode != status.st_ino ||
      !SameTime(listing.modified, status.st_mtim)) {
    return false;
  }
  return listing.settled || (listing.watched && listing.changes == watches_.Changes());
}

std::uint16_t DosNameResolver::MatchingEntry(const fs::path& directory, std::string_view part,
                                             std::string& match) {
  match.clear();
  const fs::path listed = directory.empty() ? fs::path(".") : directory;
  struct stat status{};
  if (::stat(listed.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    listings_.erase(listed.native());
    return 0;
  }
  auto known = listings_.find(listed.native());
  if (known == listings_.end() || !Current(known->second, status)) {
    if (known == listings_.end()) {
      if (listings_.size() >= kMaxListings) {
        listings_.clear();
        watches_.Clear();
      }
      known = listings_.emplace(listed.native(), Listing{}).first;
    }
    Listing& listing = known->second;
    listing.settled = Settled(status);
    // Watched before it is read, so that a change made while it is read counts as one after.
    listing.watched = !listing.settled && watches_.Watch(listed);
    listing.changes = watches_.Changes();
    if (const std::uint16_t error = ReadListing(listed, status, listing)) {
      listings_.erase(known);
      return error;
    }
  }
  const auto entry = known->second.entry_by_dos_name.find(DosNameKey(part));
  if (entry != known->second.entry_by_dos_name.end()) match = entry->second;
  return 0;
}

std::uint16_t DosNameResolver::ReadListing(const fs::path& directory, const struct stat& status,
                                           Listing& listing) {
  listing.device = status.st_dev;
  listing.inode = status.st_ino;
  listing.modified = status.st_mtim;
  listing.entry_by_dos_name.clear();
  DIR* const entries = ::opendir(directory.c_str());
  if (entries == nullptr) return ListingError(errno);
  std::uint16_t error = 0;
  for (;;) {
    errno = 0;
    const dirent* const entry = ::readdir(entries);
    if (entry == nullptr) {
      if (errno != 0) error = ListingError(errno);
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    auto [kept, added] = listing.entry_by_dos_name.try_emplace(DosNameKey(name), name);
    // Byte order, so the choice does not depend on the order the host lists its entries in.
    if (!added && name < kept->second) kept->second = name;
  }
  ::closedir(entries);
  return error;
}

// The program's names are pictures of its own directory, which must not lead anywhere else on
// the host: a name starting with '/' is looked for under `directory` like any other (its first
// part is empty, as a doubled slash makes one); a '\', DOS's own separator, is an ordinary
// character of a host file name and so stays part of the name, where "..\x" matches nothing;
// and "..", like at the root of a disk, does not climb above `directory`.
std::uint16_t DosNameResolver::Resolve(const fs::path& directory, std::string_view name,
                                       fs::path& path) {
  path = directory;
  int depth = 0;  // of `path` below `directory`
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, slash - start);
    start = slash + 1;
    // "." names no entry of its own; an empty part comes from a doubled or leading slash.
    if (part.empty() || part == ".") {
      path /= part;
      continue;
    }
    if (part == "..") {
      if (depth > 0) {
        path /= part;
        --depth;
      }
      continue;
    }
    ++depth;
    std::error_code error;
    if (fs::exists(fs::symlink_status(path / part, error))) {
      path /= part;
      continue;
    }
    std::string match;
    if (const std::uint16_t listing_error = MatchingEntry(path, part, match)) return listing_error;
    path /= match.empty() ? fs::path(part) : fs::path(match);
  }
  return 0;
}

}  // namespace pc
