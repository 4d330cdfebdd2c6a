#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pc {

// A file name as DOS compares names: ASCII letters in upper case, and the blanks that pad the
// name's first part (before its first dot) and its extension left out, as is a dot with no
// extension after it. "blank .bmp", "BLANK.BMP" and "Blank.Bmp" all read "BLANK.BMP".
std::string DosNameKey(std::string_view name);

// The host path DOS would open for `name` (one or more parts joined by '/') relative to
// `directory`: each part the entry of that name when there is one, otherwise the entry with the
// same DOS form, the first of them in byte order when several have it (so the upper-case
// "BLANK.BMP" of a DOS disk wins over "Blank.bmp" and "blank.bmp"). A part that matches
// nothing is kept as given, so opening the path fails as it would have.
std::filesystem::path ResolveDosPath(const std::filesystem::path& directory,
                                     std::string_view name);

}  // namespace pc
