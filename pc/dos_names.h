#pragma once

#include <filesystem>
#include <string_view>

namespace pc {

// The host path DOS would open for `name` (one or more parts joined by '/') relative to
// `directory`: each part the entry of that name when there is one, otherwise the entry with the
// same DOS form, the first of them in byte order when several have it (so the upper-case
// "BLANK.BMP" of a DOS disk wins over "Blank.bmp" and "blank.bmp"). The DOS form of a name:
// ASCII letters in upper case, and the blanks that pad its first part (before its first dot)
// and its extension left out, as is a dot with no extension after it, so "blank .bmp",
// "BLANK.BMP" and "Blank.Bmp" all read "BLANK.BMP". A part that matches nothing is kept as
// given, so opening the path fails as it would have. The path never leads out of `directory`.
std::filesystem::path ResolveDosPath(const std::filesystem::path& directory,
                                     std::string_view name);

}  // namespace pc
