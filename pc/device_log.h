#pragma once

#include <string>
#include <vector>

namespace pc {

// An ordered record of device events as text lines ("open 1.bmp", "int33 ax=0005"), for tests
// that check what the program asked of the machine. Off unless enabled, so a normal run keeps
// nothing.
class DeviceLog {
 public:
  void Enable() { enabled_ = true; }
  bool enabled() const { return enabled_; }

  // Keeps `entry` when the log is on.
  void Record(std::string entry);
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  bool enabled_ = false;
  std::vector<std::string> entries_;
};

}  // namespace pc
