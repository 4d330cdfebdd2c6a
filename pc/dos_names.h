#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pc {

// Changes to the entries of the directories it watches, as the kernel reports them (inotify):
// names put in, taken out or renamed, and a directory itself removed or moved.
class DirectoryWatches {
 public:
  DirectoryWatches() = default;
  DirectoryWatches(DirectoryWatches&& other) noexcept;
  DirectoryWatches& operator=(DirectoryWatches&& other) noexcept;
  ~DirectoryWatches();

  // Watches `directory` from now on; false when the kernel cannot.
  bool Watch(const std::filesystem::path& directory);
  // A count that has moved whenever a watched directory's entries changed since it was last
  // taken (a change in any of them moves it).
  std::uint64_t Changes();
  // Ends every watch.
  void Clear();

 private:
  int instance_ = -1;  // the inotify instance, once a directory is watched
  std::uint64_t changes_ = 0;
};

// Finds the host path DOS would open for a name (one or more parts joined by '/') relative to a
// directory: each part the entry of that name when there is one, otherwise the entry with the
// same DOS form, the first of them in byte order when several have it (so the upper-case
// "BLANK.BMP" of a DOS disk wins over "Blank.bmp" and "blank.bmp"). The DOS form of a name:
// ASCII letters in upper case, and the blanks that pad its first part (before its first dot)
// and its extension left out, as is a dot with no extension after it, so "blank .bmp",
// "BLANK.BMP" and "Blank.Bmp" all read "BLANK.BMP". A part that matches nothing is kept as
// given, so opening the path fails as it would have. The path never leads out of the directory.
//
// A name that is not there exactly needs the directory's listing. The resolver keeps each
// listing while the directory's modification time stays as it was, so a game started among
// many files lists them once, not at every picture it draws, and still sees a picture put in
// or taken out during play. A directory changed within the file system's clock tick of its
// listing may keep its time through a further change; its listing is kept only while the
// kernel reports no change to its entries (inotify), and read again at every lookup where it
// cannot.
class DosNameResolver {
 public:
  // The path for `name` below `directory` in `path`. Returns 0, or the runtime's error number
  // when a directory on the way exists but cannot be listed.
  std::uint16_t Resolve(const std::filesystem::path& directory, std::string_view name,
                        std::filesystem::path& path);

 private:
  // One directory's entries by their DOS form, each the first in byte order of those with it;
  // valid while the directory is the same and its modification time is `modified`.
  struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    // Whether `modified` was old enough, when the listing was read, that a later change must
    // show in it as a new modification time.
    bool settled = false;
    // For a listing not settled: whether its directory is watched, and the watches' count of
    // changes when it was read.
    bool watched = false;
    std::uint64_t changes = 0;
    std::unordered_map<std::string, std::string> entry_by_dos_name;
  };

  // The entry of `directory` whose DOS form is `part`'s in `match` (empty when none, or when
  // the directory does not exist). Returns 0 or the runtime's error number.
  std::uint16_t MatchingEntry(const std::filesystem::path& directory, std::string_view part,
                              std::string& match);
  // Lists `directory`, which `status` describes, into `listing`. Returns 0 or the runtime's
  // error number.
  static std::uint16_t ReadListing(const std::filesystem::path& directory,
                                   const struct stat& status, Listing& listing);

  // Whether `listing`, of a directory `status` describes, still holds its entries.
  bool Current(const Listing& listing, const struct stat& status);

  // The directories listed so far, by path.
  std::map<std::string, Listing, std::less<>> listings_;
  // The directories of the listings not settled.
  DirectoryWatches watches_;
};

}  // namespace pc
