#pragma once

namespace pc {

// The directory the program's files are opened from, and the open files' handles.
class FileSystem {
 public:
};

}  // namespace pc
