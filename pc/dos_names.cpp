#include "pc/dos_names.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace pc {
namespace {

namespace fs = std::filesystem;

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A file name as DOS compares names (see ResolveDosPath).
std::string DosNameKey(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view first_part = WithoutTrailingBlanks(name.substr(0, dot));
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view()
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

// The entry of `directory` whose DOS form is `part`'s, the first in byte order; none when the
// directory holds none or cannot be read.
std::optional<std::string> MatchingEntry(const fs::path& directory, std::string_view part) {
  const std::string key = DosNameKey(part);
  std::error_code error;
  fs::directory_iterator entries(directory.empty() ? fs::path(".") : directory, error);
  std::optional<std::string> match;
  for (const fs::directory_entry& entry : entries) {
    std::string entry_name = entry.path().filename().string();
    if (DosNameKey(entry_name) != key) continue;
    // Byte order, so the choice does not depend on the order the host lists its entries in.
    if (!match || entry_name < *match) match = std::move(entry_name);
  }
  return match;
}

}  // namespace

// The program's names are pictures of its own directory, which must not lead anywhere else on
// the host: a name starting with '/' is looked for under `directory` like any other (its first
// part is empty, as a doubled slash makes one); a '\', DOS's own separator, is an ordinary
// character of a host file name and so stays part of the name, where "..\x" matches nothing;
// and "..", like at the root of a disk, does not climb above `directory`.
fs::path ResolveDosPath(const fs::path& directory, std::string_view name) {
  fs::path path = directory;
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
    const std::optional<std::string> match = MatchingEntry(path, part);
    path /= match ? fs::path(*match) : fs::path(part);
  }
  return path;
}

}  // namespace pc
